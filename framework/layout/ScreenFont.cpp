#include "ScreenFont.h"

#include "StrikeGlyphCache.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Scalable faces made to a bitmap face's measures: later Windows versions set the dialogs that
// named "MS Sans Serif" in Tahoma at the same size.
const std::pair<const char*, const char*> kSuccessors[] = {{"MS Sans Serif", "Tahoma"}};

bool drawnFromStrikes(const QFont& font) {
    const QFontInfo face(font);
    return !QFontDatabase::isSmoothlyScalable(face.family(), face.styleName());
}

// Whether the face that the font comes out in has every letter of the language's name for itself.
// Qt draws the letters that a face lacks in another face that has them, and takes none beyond the
// last character that a bitmap face of Windows reports, 0xFF, whatever the face's code page.
bool writesLanguage(const QFont& font, const QLocale& language) {
    QFont alone = font;
    alone.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    const QFontMetrics metrics(alone);
    const QList<uint> letters = language.nativeLanguageName().toUcs4();
    return std::all_of(letters.begin(), letters.end(), [&metrics](uint letter) {
        return !QChar::isLetter(letter) || metrics.inFontUcs4(letter);
    });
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
        if (event->type() == QEvent::LocaleChange)
            apply();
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
        const QFont font = screenFont(layoutFont_, ratioOf(window_), window_.locale());
        if (font != window_.font())
            window_.setFont(font);
        cacheStrikeGlyphs(window_.font());
    }

    QWidget& window_;
    const QFont layoutFont_;
};

} // namespace

QFont screenFont(const QFont& layoutFont, qreal devicePixelRatio, const QLocale& language) {
    const bool strikeAsAsked = qFuzzyCompare(devicePixelRatio, 1.0) || !drawnFromStrikes(layoutFont);
    if (strikeAsAsked && writesLanguage(layoutFont, language))
        return layoutFont;
    QFont font = layoutFont;
    QStringList families = layoutFont.families();
    for (const auto& [face, successor] : kSuccessors)
        if (const qsizetype at = families.indexOf(QLatin1String(face)); at >= 0)
            families.insert(at, QLatin1String(successor));
    font.setFamilies(families);
    if (!strikeAsAsked)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::ForceOutline));
    return font;
}

void keepScreenFont(QWidget& window, const QFont& layoutFont) {
    new ScreenFontKeeper(window, layoutFont);
}
