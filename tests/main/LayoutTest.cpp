#include "tests/support/GuiTestSupport.h"

#include "framework/pictures/JpegPicture.h"
#include "framework/pictures/PictureView.h"
#include "tests/support/SupplierValues.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>

#ifdef WITHOUT_LAYOUT_FONTS
constexpr bool kWithLayoutFonts = false;
#else
constexpr bool kWithLayoutFonts = true;
#endif
#ifdef Q_OS_WIN
constexpr bool kOnWindows = true;
#else
constexpr bool kOnWindows = false;
#endif

// The window against its layout table. Built twice: with the layout's own faces, where every
// property is checked, and without them, where the layout must stay whole in a stand-in face; each
// runs at several scale factors, and once on two screens of different ratios.
class LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CalculatorWindow> window_;

    static constexpr QRgb kWindowColour = qRgb(213, 214, 217);
    static constexpr QRgb kBlack = qRgb(0, 0, 0);
    static constexpr QRgb kRed = qRgb(255, 0, 0);
    static constexpr QRgb kBlue = qRgb(0, 0, 255);

    static bool withLayoutFonts() { return kWithLayoutFonts; }

    QList<QWidget*> allComponents() const {
        return window_->form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }

    qreal ratio() const { return window_->form->screen()->devicePixelRatio(); }

    // The face of the lists, boxes and button: the bitmap face where its strike is drawn at the size
    // asked, its scalable successor elsewhere. Windows' "MS Sans Serif" gives Qt no letter past 0xFF,
    // whatever its code page: the window's Russian takes the successor there at every scale.
    QString controlFace() const {
        if (kOnWindows)
            return "Tahoma";
        return qFuzzyCompare(ratio(), 1.0) ? "MS Sans Serif" : "Tahoma";
    }

    // A pixel of the window's picture, addressed in the layout's pixels.
    static QColor pixelAt(const QImage& image, int x, int y) {
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int(x * ratio), int(y * ratio));
    }

private slots:
    void init() { window_ = std::make_unique<CalculatorWindow>(withLayoutFonts()); }
    void cleanup() { window_.reset(); }

    void window() {
        TMainForm* form = window_->form;
        QCOMPARE(form->windowTitle(), kProgramTitle);
        QCOMPARE(form->size(), QSize(409, 633));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(form->palette().color(QPalette::Window).rgb(), kWindowColour);
        QCOMPARE(form->windowIcon().availableSizes(),
                 (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
        // Thirty-seven components on the screen; the two manifest components have no widget.
        QCOMPARE(allComponents().size(), 37);
    }

    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry"); // a label's width and height are those of its text
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("style"); // 1 bold, 2 underlined
        QTest::addColumn<bool>("hand");

        const auto [address, phone1, phone2, phone3, mail, site] = supplierValues();
        const struct Row {
            const char* name;
            const char* kind;
            QRect geometry;
            QString text;
            QRgb colour = kBlack;
            int style = 0;
            bool hand = false;
        } rows[] = {
            {"TitleImage", "PictureView", {0, 0, 409, 28}, {}},
            {"Label1", "QLabel", {8, 76, 0, 0}, "Тип труб"},
            {"Label2", "QLabel", {8, 110, 0, 0}, "Внешний диаметр (мм)"},
            {"Label3", "QLabel", {8, 142, 0, 0}, "Толщина стенки (мм)"},
            {"Label4", "QLabel", {8, 174, 0, 0}, "Длина трубы (м)"},
            {"Label5", "QLabel", {8, 206, 0, 0}, "Масса трубы (кг)"},
            {"LogoImage", "PictureView", {331, 8, 69, 51}, {}},
            {"LineImage", "PictureView", {24, 264, 372, 2}, {}},
            {"Label6", "QLabel", {16, 280, 0, 0}, "Наше предприятие специализируется на поставках"},
            {"Label7", "QLabel", {16, 296, 0, 0}, "трубного проката для электроэнергетических и"},
            {"Label8", "QLabel", {16, 312, 0, 0}, "машиностроительных предприятий России и стран СНГ."},
            {"Label9", "QLabel", {32, 336, 0, 0}, "ТРУБЫ ДЛЯ КОТЕЛЬНЫХ УСТАНОВОК И ТРУБОПРОВОДОВ", kRed},
            {"Shape1", "QFrame", {16, 339, 8, 8}, {}, kRed},
            {"Label10", "QLabel", {32, 352, 0, 0}, "ТУ 14-3р-55-2001, ТУ 14-3-460-2003"},
            {"Label11", "QLabel", {32, 368, 0, 0}, "сталь 12Х1МФ, 15Х1М1Ф, 15ГС, 20"},
            {"Label12", "QLabel", {32, 392, 0, 0}, "ТРУБЫ ТОЛСТОСТЕННЫЕ", kRed},
            {"Shape2", "QFrame", {16, 395, 8, 8}, {}, kRed},
            {"Label13", "QLabel", {32, 408, 0, 0}, "ТУ 14-3р-50-2001, ТУ 14-3р-51-2001, ГОСТ 8732-78"},
            {"Label14", "QLabel", {32, 424, 0, 0}, "сталь 20, 45, 40Х, 30ХГСА, 09Г2С, 30ХМА"},
            {"Label15", "QLabel", {16, 456, 0, 0}, "ООО ПКФ \"Омрелит\"", kBlack, 3},
            {"Label16", "QLabel", {16, 472, 0, 0}, address},
            {"Label17", "QLabel", {16, 504, 0, 0}, "Сделать заказ на необходимый Вам трубный прокат"},
            {"Label18", "QLabel", {16, 520, 0, 0}, "вы можете, связавшись с нами по телефонам:"},
            {"Label19", "QLabel", {16, 536, 0, 0}, phone1},
            {"Label20", "QLabel", {16, 552, 0, 0}, phone2},
            {"Label21", "QLabel", {16, 568, 0, 0}, phone3},
            {"Label22", "QLabel", {16, 592, 0, 0}, "e-mail: "},
            {"Label23", "QLabel", {16, 608, 0, 0}, "либо отправить заявку с сайта: "},
            {"Label24", "LinkLabel", {-1, 592, 0, 0}, mail, kBlue, 2, true},
            {"Label25", "LinkLabel", {-1, 608, 0, 0}, site, kBlue, 2, true},
            {"RollImage", "PictureView", {384, 240, 16, 16}, {}, kBlack, 0, true},
            {"TypeCB", "QComboBox", {152, 72, 249, 21}, {}},
            {"DiameterCB", "QComboBox", {152, 104, 97, 21}, {}},
            {"ThicknessCB", "QComboBox", {152, 136, 97, 21}, {}},
            {"LengthEdit", "QLineEdit", {152, 168, 169, 21}, "0"},
            {"WeightEdit", "QLineEdit", {152, 200, 169, 21}, "0"},
            {"CalcBtn", "QPushButton", {168, 232, 89, 25}, "Рассчитать"},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << row.name << row.kind << row.geometry << row.text << row.colour
                                    << row.style << row.hand;
    }
    void components() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QRgb, colour);
        QFETCH(int, style);
        QFETCH(bool, hand);
        QWidget* widget = window_->control(qPrintable(name));
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), kind);
        QCOMPARE(widget->cursor().shape() == Qt::PointingHandCursor, hand);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            if (geometry.x() >= 0)
                QCOMPARE(label->pos(), geometry.topLeft());
            const QFontMetrics metrics(label->font());
            QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
            QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), colour);
            QCOMPARE(label->font().bold(), bool(style & 1));
            QCOMPARE(label->font().underline(), bool(style & 2));
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            if (withLayoutFonts()) {
                QCOMPARE(QFontInfo(label->font()).family(), QString("Tahoma"));
                QCOMPARE(label->font().pixelSize(), 12);
            }
            return;
        }
        QCOMPARE(widget->geometry(), geometry);
        if (auto* shape = qobject_cast<QFrame*>(widget)) {
            QVERIFY(shape->autoFillBackground());
            QCOMPARE(shape->frameShape(), QFrame::NoFrame);
            QCOMPARE(shape->palette().color(QPalette::Window).rgb(), colour);
        } else if (auto* picture = qobject_cast<PictureView*>(widget)) {
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
        } else {
            if (!text.isEmpty())
                QCOMPARE(widget->property("text").toString(), text);
            const QFontInfo face(widget->font());
            if (withLayoutFonts())
                QCOMPARE(face.family(), controlFace());
            QVERIFY2(qFuzzyCompare(ratio(), 1.0) || QFontDatabase::isSmoothlyScalable(face.family()),
                     qPrintable(face.family()));
            QCOMPARE(widget->font().pixelSize(), 11);
        }
    }

    void linksContinueTheirLeadIns() {
        const std::pair<const char*, const char*> lines[] = {{"Label22", "Label24"}, {"Label23", "Label25"}};
        for (const auto& [leadIn, link] : lines) {
            const QWidget* first = window_->control(leadIn);
            const QWidget* second = window_->control(link);
            QCOMPARE(second->y(), first->y());
            QCOMPARE(second->x(), first->x() + first->width());
            const auto* label = qobject_cast<const QLabel*>(first);
            QCOMPARE(first->width(), label->fontMetrics().horizontalAdvance(label->text()));
        }
        // Where the lead-in ends depends on how the face is measured: Linux's FreeType measures
        // Debian's Tahoma as the layout's design does; Windows rounds each letter's advance to whole
        // pixels, and the same face's "e-mail: " ends five pixels later there.
        if (!kOnWindows && withLayoutFonts())
            QCOMPARE(window_->control("Label24")->x(), 56);
    }

    // No text is cut off and nothing overlaps, but the logo over the banner's right end.
    void layoutStaysWhole() { checkLayoutWhole(); }

    // Moved to a screen of another ratio, the window draws its controls in a face that fits it.
    void onAnotherScreen() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("one screen");
        TMainForm* form = window_->form;
        for (QScreen* screen : screens) {
            form->move(screen->geometry().topLeft() + QPoint(10, 10));
            QTRY_COMPARE(form->screen(), screen);
            if (withLayoutFonts())
                QTRY_COMPARE(QFontInfo(window_->control("CalcBtn")->font()).family(), controlFace());
            checkLayoutWhole();
        }
    }

private:
    void checkLayoutWhole() {
        const QRect client = window_->form->rect();
        const QList<QWidget*> all = allComponents();
        for (const QWidget* widget : all) {
            QVERIFY2(client.contains(widget->geometry()), qPrintable(widget->objectName()));
            if (auto* label = qobject_cast<const QLabel*>(widget)) {
                const int room = label->buddy() ? label->buddy()->x() : client.width();
                QVERIFY2(label->geometry().right() < room, qPrintable(label->objectName()));
            }
            if (auto* list = qobject_cast<const QComboBox*>(widget)) {
                QStyleOptionComboBox option;
                option.initFrom(list);
                const int room =
                    list->style()
                        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                        .width();
                for (const QString& item : itemsOf(list))
                    QVERIFY2(list->fontMetrics().horizontalAdvance(item) <= room, qPrintable(item));
            }
            if (auto* button = qobject_cast<const QPushButton*>(widget)) {
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
                QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - margin);
            }
            for (const QWidget* other : all) {
                if (other == widget ||
                    (widget->objectName() == "TitleImage" && other->objectName() == "LogoImage") ||
                    (widget->objectName() == "LogoImage" && other->objectName() == "TitleImage"))
                    continue;
                QVERIFY2(!widget->geometry().intersects(other->geometry()),
                         qPrintable(widget->objectName() + " overlaps " + other->objectName()));
            }
        }
    }

private slots:
    void picturesAreDrawnAtTheirOwnSize() {
        const QImage window = window_->form->grab().toImage();
        const QString artifacts = qEnvironmentVariable("ARTIFACT_DIR");
        const QString scale = qFuzzyCompare(ratio(), 1.0) ? QString() : QString("-%1x").arg(ratio());
        if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
            window.save(artifacts + (withLayoutFonts() ? "/layout" : "/layout-stand-in") + scale + ".png");
        QCOMPARE(pixelAt(window, 405, 10).rgb(), kWindowColour); // right of the 400-pixel banner
        const QColor bannerLeft = pixelAt(window, 1, 2);
        QVERIFY(qAbs(bannerLeft.red() - 229) <= 6 && qAbs(bannerLeft.blue() - 232) <= 6);
        const QColor toggle = pixelAt(window, 384, 240);
        QVERIFY(qAbs(toggle.red() - 218) <= 6 && toggle.green() < 60);
        const QColor bullet = pixelAt(window, 19, 342);
        QCOMPARE(bullet.rgb(), kRed);
        const auto* logo = window_->control<PictureView>("LogoImage");
        QCOMPARE(logo->pictureSize(), logo->size());
        QCOMPARE(window_->control<PictureView>("TitleImage")->pictureSize(), QSize(400, 28));
    }

    // At twice the layout's density each picture is its double-density copy, pixel for pixel; at
    // the layout's own, the picture itself.
    void picturesAreCrisp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("banner") << "TitleImage" << "title";
        QTest::newRow("logo") << "LogoImage" << "logo";
        QTest::newRow("separator") << "LineImage" << "line";
        // clang-format on
    }
    void picturesAreCrisp() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const bool single = qFuzzyCompare(ratio(), 1.0), twice = qFuzzyCompare(ratio(), 2.0);
        if (!single && !twice)
            QSKIP("the pictures are scaled between the two densities");
        QFile stored(":/pictures/" + file + (twice ? "@2x" : "") + ".jpg");
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QImage expected = JpegPicture(stored.readAll()).image().convertToFormat(QImage::Format_RGB32);
        QWidget* picture = window_->control(qPrintable(name));
        QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn.copy(QRect(QPoint(0, 0), expected.size())), expected);
    }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
