#include "framework/layout/StrikeGlyphCache.h"
#include "framework/layout/PixelFont.h"
#include "framework/layout/ScreenFont.h"

#include <QImage>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>

#ifdef PIPECALC_FREETYPE_ENGINE
#include <QtGui/private/qrawfont_p.h>
#endif

namespace {

// Elsewhere than in FreeType's engine (Windows' own, say) the question does not arise.
bool glyphsKept(const QFont& font) {
#ifdef PIPECALC_FREETYPE_ENGINE
    const QRawFont raw = QRawFont::fromFont(font);
    return QRawFontPrivate::get(raw)->fontEngine->hasInternalCaching();
#else
    Q_UNUSED(font);
    return true;
#endif
}

} // namespace

// The bitmap face's glyphs, kept by the engine that draws them once a window takes the face, and
// drawn as when they were loaded afresh for each text.
class StrikeGlyphCacheTest : public QObject {
    Q_OBJECT

    // Cyrillic, digits, and the face's two ligatures (an ellipsis, a trade mark sign).
    static QImage boxShowing(const QFont& font) {
        QLineEdit box;
        box.setFont(font);
        box.setText(QStringLiteral("Ёлки 12,50 ... TM Wq"));
        box.resize(240, 24);
        return box.grab().toImage();
    }

private slots:
    void initTestCase() { registerLayoutFonts(); }

    // The face has one engine whatever the size asked: this is the first text drawn in it here.
    void keptGlyphsAreDrawnAsWhenLoadedEachTime() {
        const QFont layoutFont = pixelFont(QStringLiteral("MS Sans Serif"), 11);
        const QImage loadedEachTime = boxShowing(layoutFont);
        QWidget window;
        const auto* box = new QLineEdit(&window);
        keepScreenFont(window, layoutFont);
        QVERIFY(glyphsKept(box->font()));
        QCOMPARE(boxShowing(box->font()), loadedEachTime);
    }
};

QTEST_MAIN(StrikeGlyphCacheTest)
#include "StrikeGlyphCacheTest.moc"
