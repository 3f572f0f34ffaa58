#include "framework/pictures/JpegPicture.h"
#include "framework/pictures/PictureView.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

const QColor WindowGrey(213, 214, 217);
const QColor BannerLeft(229, 230, 232);
const QColor SeparatorPink(255, 190, 196);
const QColor SeparatorRed(141, 59, 65);
const QColor RollRed(218, 37, 29);

// JPEG moves a flat colour by a few units at quality 92.
constexpr int kJpegTolerance = 6;

QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/pictures/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

struct Frame {
    int marker = 0;
    int precision = 0;
    int width = 0;
    int height = 0;
    int components = 0;
};

int byteAt(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes.at(at));
}

int word(const QByteArray& bytes, qsizetype at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

// Walks the marker segments to the first frame header; read apart from libjpeg so that the test does not
// take the decoder's word for what the file is.
Frame firstFrame(const QByteArray& jpeg) {
    Frame frame;
    if (jpeg.size() < 4 || word(jpeg, 0) != 0xFFD8) {
        return frame;
    }
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && byteAt(jpeg, at) == 0xFF) {
        const int marker = byteAt(jpeg, at + 1);
        const int length = word(jpeg, at + 2);
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && at + 10 <= jpeg.size()) {
            frame.marker = marker;
            frame.precision = byteAt(jpeg, at + 4);
            frame.height = word(jpeg, at + 5);
            frame.width = word(jpeg, at + 7);
            frame.components = byteAt(jpeg, at + 9);
            return frame;
        }
        if (marker == 0xDA) {
            break;
        }
        at += 2 + length;
    }
    return frame;
}

bool near(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

bool reddish(const QColor& c) {
    return c.red() > 150 && c.red() - c.green() > 90 && c.red() - c.blue() > 90;
}

QByteArray bmpBytes(const QString& name = QStringLiteral("roll.bmp")) {
    return resource(name);
}

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<quint32>(byteAt(bytes, at + i));
    }
    return value;
}

// The toggle's bitmap at the layout's density and at twice it.
void addToggleBitmapRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::newRow("1x") << "roll.bmp" << 16;
    QTest::newRow("2x") << "roll@2x.bmp" << 32;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void jpegIsBaselineColour_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("banner") << "title.jpg" << QSize(400, 28);
        QTest::newRow("logo") << "logo.jpg" << QSize(69, 51);
        QTest::newRow("separator") << "line.jpg" << QSize(372, 2);
        QTest::newRow("banner 2x") << "title@2x.jpg" << QSize(800, 56);
        QTest::newRow("logo 2x") << "logo@2x.jpg" << QSize(138, 102);
        QTest::newRow("separator 2x") << "line@2x.jpg" << QSize(744, 4);
    }

    void jpegIsBaselineColour() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QByteArray bytes = resource(name);
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));

        const Frame frame = firstFrame(bytes);
        QCOMPARE(frame.marker, 0xC0);
        QCOMPARE(frame.precision, 8);
        QCOMPARE(frame.components, 3);
        QCOMPARE(QSize(frame.width, frame.height), size);

        const JpegPicture picture(bytes);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.image().size(), size);
        QCOMPARE(picture.image().format(), QImage::Format_RGB888);
    }

    void jpegColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("banner, left edge") << "title.jpg" << QPoint(1, 3) << BannerLeft;
        QTest::newRow("banner, left edge low") << "title.jpg" << QPoint(0, 22) << BannerLeft;
        QTest::newRow("banner, right end") << "title.jpg" << QPoint(399, 4) << WindowGrey;
        QTest::newRow("banner, right end at the rule") << "title.jpg" << QPoint(399, 27) << WindowGrey;
        QTest::newRow("separator top, left") << "line.jpg" << QPoint(0, 0) << SeparatorPink;
        QTest::newRow("separator top, left half") << "line.jpg" << QPoint(180, 0) << SeparatorPink;
        QTest::newRow("separator bottom, left") << "line.jpg" << QPoint(0, 1) << SeparatorRed;
        QTest::newRow("separator bottom, left half") << "line.jpg" << QPoint(180, 1) << SeparatorRed;
        QTest::newRow("separator top, right end") << "line.jpg" << QPoint(371, 0) << WindowGrey;
        QTest::newRow("separator bottom, right end") << "line.jpg" << QPoint(371, 1) << WindowGrey;
        QTest::newRow("logo ground") << "logo.jpg" << QPoint(0, 50) << WindowGrey;
    }

    void jpegColours() {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        const JpegPicture picture(resource(name));
        const QColor actual = picture.image().pixelColor(at);
        QVERIFY2(near(actual, expected, kJpegTolerance),
                 qPrintable(actual.name() + " against " + expected.name()));
    }

    void bannerHasRuleAndLettering() {
        const QImage image = JpegPicture(resource(QStringLiteral("title.jpg"))).image();
        for (int y : {26, 27}) {
            QVERIFY2(reddish(image.pixelColor(0, y)), qPrintable(QString::number(y)));
            QVERIFY2(reddish(image.pixelColor(20, y)), qPrintable(QString::number(y)));
            // Faded out before the middle: the rule meets the band's grey.
            const QColor middle = image.pixelColor(199, y);
            QVERIFY2(near(middle, image.pixelColor(199, 2), kJpegTolerance), qPrintable(middle.name()));
        }
        int dark = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QColor c = image.pixelColor(x, y);
                dark += c.value() < 150 && c.saturation() < 40 ? 1 : 0;
            }
        }
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    }

    void logoIsRedAndBlack() {
        const QImage image = JpegPicture(resource(QStringLiteral("logo.jpg"))).image();
        int red = 0;
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += reddish(c) ? 1 : 0;
                black += c.value() < 60 ? 1 : 0;
            }
        }
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        QVERIFY2(black > 100, qPrintable(QString::number(black)));
    }

    void toggleBitmapHeader_data() { addToggleBitmapRows(); }
    void toggleBitmapHeader() {
        QFETCH(QString, name);
        QFETCH(int, size);
        const auto side = static_cast<quint32>(size);
        const QByteArray bmp = bmpBytes(name);
        QVERIFY(bmp.size() >= 54);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(littleEndian(bmp, 14, 4), 40u);                  // BITMAPINFOHEADER
        QCOMPARE(littleEndian(bmp, 18, 4), side);                 // width
        QCOMPARE(littleEndian(bmp, 22, 4), side);                 // height, rows bottom-up
        QCOMPARE(littleEndian(bmp, 28, 2), 8u);                   // bits per pixel
        QCOMPARE(littleEndian(bmp, 30, 4), 0u);                   // uncompressed
        QCOMPARE(littleEndian(bmp, 46, 4), 63u);                  // colours used
        QCOMPARE(littleEndian(bmp, 10, 4), 14u + 40u + 63u * 4u); // the pixels follow the palette
        QCOMPARE(static_cast<quint32>(bmp.size()), littleEndian(bmp, 10, 4) + side * side);
    }

    void toggleBitmapPicture_data() { addToggleBitmapRows(); }
    void toggleBitmapPicture() {
        QFETCH(QString, name);
        QFETCH(int, size);
        // The program's own reading of the bitmap gives what Qt's reader gives.
        const QImage image = readPicture(":/pictures/" + name);
        QImage byQt;
        QVERIFY(byQt.loadFromData(bmpBytes(name), "BMP"));
        QCOMPARE(image, byQt.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(image.size(), QSize(size, size));
        const int last = size - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
            QCOMPARE(image.pixelColor(corner), RollRed);
        }

        const QColor white(Qt::white);
        int whiteInMiddle = 0;
        for (int y = 0; y < size; ++y) {
            whiteInMiddle += image.pixelColor(size / 2, y) == white ? 1 : 0;
        }
        QVERIFY2(whiteInMiddle >= 6 * size / 16, qPrintable(QString::number(whiteInMiddle)));

        // Pointing down: the widest white row lies above the lowest one, where the head comes to its tip.
        int widest = -1;
        int widestWidth = 0;
        int lowest = -1;
        int lowestWidth = 0;
        int pink = 0;
        for (int y = 0; y < size; ++y) {
            int width = 0;
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                width += c == white ? 1 : 0;
                pink += c != white && c != RollRed && c.red() > 218 && c.green() > 37 ? 1 : 0;
            }
            if (width > widestWidth) {
                widest = y;
                widestWidth = width;
            }
            if (width > 0) {
                lowest = y;
                lowestWidth = width;
            }
        }
        QVERIFY2(widest >= 0 && widest < lowest, qPrintable(QStringLiteral("%1 %2").arg(widest).arg(lowest)));
        QVERIFY(lowestWidth < widestWidth);
        QVERIFY2(pink >= 8, qPrintable(QString::number(pink)));
    }

    void windowIcon_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d", size) << size;
        }
    }

    void windowIcon() {
        QFETCH(int, size);
        QImage icon;
        QVERIFY(icon.loadFromData(resource(QStringLiteral("icon-%1.png").arg(size)), "PNG"));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        icon = icon.convertToFormat(QImage::Format_ARGB32);
        const int last = size - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        }
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        bool greenUpperLeft = false;
        for (int y = 0; y < size / 2; ++y) {
            for (int x = 0; x < size / 2; ++x) {
                const QColor c = icon.pixelColor(x, y);
                greenUpperLeft |= c.alpha() == 255 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            }
        }
        QVERIFY(greenUpperLeft);
        // The window's own sizes are carried as the PNG's pixels, bare.
        if (size <= 64)
            QCOMPARE(readPixels(QStringLiteral(":/pictures/icon-%1.rgba").arg(size), QSize(size, size)),
                     icon.convertToFormat(QImage::Format_RGBA8888));
    }

    void corruptHeaderThrows_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray banner = resource(QStringLiteral("title.jpg"));
        QByteArray noise(4096, '\0');
        QRandomGenerator random(20240607);
        for (char& b : noise) {
            b = static_cast<char>(random.bounded(256));
        }
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("start marker only") << banner.left(2);
        QTest::newRow("cut in the tables") << banner.left(100);
        QTest::newRow("random bytes") << noise;
        QTest::newRow("random bytes after a start marker") << QByteArray("\xFF\xD8", 2) + noise;
        QTest::newRow("a bitmap") << bmpBytes();
    }

    void corruptHeaderThrows() {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, JpegPicture{bytes});
    }

    void damagedScanKeepsWhatWasDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray banner = resource(QStringLiteral("title.jpg"));
        const qsizetype cut = banner.size() * 2 / 3;
        QTest::newRow("cut in the scan") << banner.left(cut);
        // libjpeg gives up on a second start marker, so this takes its fatal-error path.
        QTest::newRow("start marker in the scan")
            << banner.left(cut) + QByteArray("\xFF\xD8", 2) + banner.mid(cut);
        QByteArray scrambled = banner;
        for (qsizetype i = cut; i < scrambled.size() - 2; i += 7) {
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
        }
        QTest::newRow("scrambled scan") << scrambled;
    }

    void damagedScanKeepsWhatWasDecoded() {
        QFETCH(QByteArray, bytes);
        const JpegPicture picture(bytes);
        const QImage& image = picture.image();
        QCOMPARE(image.size(), QSize(400, 28));
        QVERIFY(near(image.pixelColor(1, 1), BannerLeft, kJpegTolerance));
    }
};

QTEST_GUILESS_MAIN(PicturesTest)
#include "PicturesTest.moc"
