#include "ScreenFont.h"

#include "StrikeGlyphCache.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Scalable faces made to a bitmap face's measures: later Windows versions set the dialogs that
// named "MS Sans Serif" in Tahoma at the same size.
const std::pair<const char*, const char*> kSuccessors[] = {{"MS Sans Serif", "Tahoma"}};

bool drawnFromStrikes(const QFont& font) {
    const QFontInfo face(font);
    return !QFontDatabase::isSmoothlyScalable(face.family(), face.styleName());
}

qreal ratioOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// Follows the window's native window from screen to screen; lives as the window's child.
class ScreenFontKeeper final : public QObject {
public:
    ScreenFontKeeper(QWidget& window, const QFont& layoutFont)
        : QObject(&window), window_(window), layoutFont_(layoutFont) {
        window.installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The native window exists from the first show on; it is the one that changes screens.
        if (event->type() == QEvent::Show && window_.windowHandle()) {
            connect(window_.windowHandle(), &QWindow::screenChanged, this, &ScreenFontKeeper::apply,
                    Qt::UniqueConnection);
            apply();
        }
        return false;
    }

private:
    void apply() {
        const QFont font = screenFont(layoutFont_, ratioOf(window_));
        if (font != window_.font())
            window_.setFont(font);
        cacheStrikeGlyphs(window_.font());
    }

    QWidget& window_;
    const QFont layoutFont_;
};

} // namespace

QFont screenFont(const QFont& layoutFont, qreal devicePixelRatio) {
    if (qFuzzyCompare(devicePixelRatio, 1.0) || !drawnFromStrikes(layoutFont))
        return layoutFont;
    QFont font = layoutFont;
    QStringList families = layoutFont.families();
    for (const auto& [bitmapFace, successor] : kSuccessors)
        if (families.contains(QLatin1String(bitmapFace)))
            families.append(QLatin1String(successor));
    font.setFamilies(families);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::ForceOutline));
    return font;
}

void keepScreenFont(QWidget& window, const QFont& layoutFont) {
    new ScreenFontKeeper(window, layoutFont);
}
