#include "LayoutPalette.h"

#ifdef Q_OS_WIN
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#endif

namespace {

// Qt's light Fusion palette, colour for colour.
QPalette lightFusionPalette() {
    const QColor window(239, 239, 239);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    QPalette palette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    const QColor disabledText(190, 190, 190);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    const QColor highlight(48, 140, 198);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    palette.setColor(QPalette::Accent, highlight);
    palette.setColor(QPalette::Disabled, QPalette::Accent, QColor(145, 145, 145));
#endif
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    return palette;
}

} // namespace

QPalette layoutPalette() {
    QPalette palette = lightFusionPalette();
#ifdef Q_OS_WIN
    // What Qt's Windows styles fall back to under a dark scheme that they cannot draw.
    using QNativeInterface::Private::QWindowsApplication;
    if (const auto* windows = qGuiApp->nativeInterface<QWindowsApplication>()) {
        QPalette system = palette;
        windows->populateLightSystemPalette(system);
        palette = system;
    }
#endif
    // A role left unset would come from the desktop's palette.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole) {
                const auto colorRole = static_cast<QPalette::ColorRole>(role);
                palette.setBrush(group, colorRole, palette.brush(group, colorRole));
            }
    return palette;
}
