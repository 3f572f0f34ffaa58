#include "framework/layout/ScreenFont.h"
#include "framework/layout/PixelFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QTest>
#include <QWidget>

// The layout's bitmap face gives way to its scalable successor where it would not draw as the
// layout means it: at a ratio where it has no strike, and in a language whose letters it lacks.
class ScreenFontTest : public QObject {
    Q_OBJECT

    static QFont layoutFont() { return pixelFont(QStringLiteral("MS Sans Serif"), 11); }

private slots:
    void initTestCase() {
        registerLayoutFonts();
        QVERIFY(!QFontDatabase::isSmoothlyScalable(QStringLiteral("MS Sans Serif")));
    }

    void faceForRatioAndLanguage_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<QString>("face");
        const QLocale english(QLocale::English), georgian(QLocale::Georgian);
        QTest::newRow("its letters, its strike") << 1.0 << english << "MS Sans Serif";
        QTest::newRow("no strike") << 2.0 << english << "Tahoma";
        QTest::newRow("between strikes") << 1.25 << english << "Tahoma";
        QTest::newRow("letters it lacks") << 1.0 << georgian << "Tahoma";
        QTest::newRow("neither") << 2.0 << georgian << "Tahoma";
    }
    void faceForRatioAndLanguage() {
        QFETCH(qreal, ratio);
        QFETCH(QLocale, language);
        QFETCH(QString, face);
        const QFont font = screenFont(layoutFont(), ratio, language);
        QCOMPARE(QFontInfo(font).family(), face);
        QCOMPARE(font.pixelSize(), 11);
    }

    // The window takes the face of the language that it is given after the font.
    void windowFollowsItsLanguage() {
        QWidget window;
        keepScreenFont(window, layoutFont());
        QCOMPARE(QFontInfo(window.font()).family(), QString("MS Sans Serif"));
        window.setLocale(QLocale(QLocale::Georgian));
        QCOMPARE(QFontInfo(window.font()).family(), QString("Tahoma"));
        window.setLocale(QLocale(QLocale::English));
        QCOMPARE(QFontInfo(window.font()).family(), QString("MS Sans Serif"));
    }
};

QTEST_MAIN(ScreenFontTest)
#include "ScreenFontTest.moc"
