#include "WholeTextAttributes.h"

#include <QFontInfo>
#include <QLocale>
#include <QWidget>

namespace {

QString rgb(const QColor& colour) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

QString wholeTextAttributes(const QWidget& control, int length, int offset, int* start, int* end) {
    if (offset < 0 || offset > length) {
        *start = *end = -1;
        return {};
    }
    *start = 0;
    *end = length;
    // Names and values as IAccessible2 gives them; the platform's bridge translates them.
    const QFontInfo font(control.font());
    QString attributes = QStringLiteral("font-family:%1;font-size:%2pt;color:%3;background-color:%4;")
                             .arg(font.family())
                             .arg(font.pointSizeF())
                             .arg(rgb(control.palette().color(control.foregroundRole())),
                                  rgb(control.palette().color(control.backgroundRole())));
    if (font.bold())
        attributes += QStringLiteral("font-weight:bold;");
    if (control.locale().language() != QLocale::C)
        attributes += QStringLiteral("language:%1;").arg(control.locale().bcp47Name());
    return attributes;
}
