#include "framework/ErrorReport.h"
#include "tests/support/GuiTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(QRgb colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A text as it shows: its ground, the colour most of its place has, and the contrast against it of
// the pixel that stands out most, which a text drawn in one colour has at least once.
struct Shown {
    QRgb ground = 0;
    double contrast = 0;
};

Shown measure(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return {};
    Shown shown;
    shown.ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                   })->first;
    for (const auto& [colour, count] : counts)
        shown.contrast = std::max(shown.contrast, contrast(colour, shown.ground));
    return shown;
}

QString describe(QRgb colour) {
    return QString("rgb(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// The colours of `after` that are not those of `before`.
QStringList changedColours(const QPalette& before, const QPalette& after) {
    QStringList changes;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (role != QPalette::NoRole && after.color(group, colourRole) != before.color(group, colourRole))
                changes << QString("group %1, role %2: %3, was %4")
                               .arg(group)
                               .arg(role)
                               .arg(after.color(group, colourRole).name(),
                                    before.color(group, colourRole).name());
        }
    return changes;
}

// The window as the screen shows it.
QImage shownPixels(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect placeIn(const QWidget* control, const QRect& rect) {
    return QRect(control->mapTo(control->window(), rect.topLeft()), rect.size());
}

// The light look's colours: the layout's window grey and its red and blue texts, and black text on
// white boxes, on the buttons' light grey and, in the light scheme's selection, white.
constexpr QRgb kWindowGrey = qRgb(213, 214, 217);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kButton = qRgb(239, 239, 239);
constexpr QRgb kSelection = qRgb(48, 140, 198);
// A text's edges are smoothed and a button's ground shades: what shows may fall a little short of
// the colours' own contrast.
constexpr double kShortfall = 0.9;

// What a dark scheme hands a program, where the desktop's own cannot be run: the dark palette of
// Qt's Fusion, set before the window is made, as Qt sets the desktop's.
QPalette darkPalette() {
    QPalette palette(QColor(240, 240, 240), QColor(50, 50, 50), QColor(75, 75, 75), QColor(25, 25, 25),
                     QColor(38, 38, 38), QColor(240, 240, 240), QColor(36, 36, 36));
    palette.setColor(QPalette::Button, QColor(50, 50, 50));
    palette.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    return palette;
}

} // namespace

// The window on a desktop of any colour scheme keeps the light look that its layout was drawn
// for: each text at least as readable against its ground as there. Run on the desktop's scheme as
// the environment sets it (the platform theme of a real X11 desktop), or with DARK_PALETTE set, with
// the dark palette set before the window is made; DARK_DESKTOP says that the desktop's own scheme is
// dark, which the test checks first.
class DesktopSchemeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CalculatorWindow> window_;

    void checkShown(const QImage& image, const QRect& area, const char* what, QRgb text, QRgb ground) {
        const Shown shown = measure(image, area);
        const double least = contrast(text, ground) * kShortfall;
        QVERIFY2(shown.contrast >= least,
                 qPrintable(QString("%1: contrast %2 on %3, the light look's %4 (%5 on %6)")
                                .arg(what)
                                .arg(shown.contrast, 0, 'f', 2)
                                .arg(describe(shown.ground))
                                .arg(contrast(text, ground), 0, 'f', 2)
                                .arg(describe(text), describe(ground))));
    }

private slots:
    void cleanupTestCase() { window_.reset(); }

    void initTestCase() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        qInfo("the desktop's colour scheme: %s",
              QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark ? "dark" : "not dark");
#endif
        if (const QString style = qEnvironmentVariable("DESKTOP_STYLE"); !style.isEmpty()) {
            QStyle* desktopStyle = QStyleFactory::create(style);
            QVERIFY2(desktopStyle, qPrintable("no style " + style));
            QApplication::setStyle(desktopStyle);
        }
        // The desktop's theme has loaded and handed its dark palette.
        if (qEnvironmentVariableIsSet("DARK_DESKTOP"))
            QVERIFY2(luminance(QApplication::palette().color(QPalette::Window).rgb()) < 0.2,
                     qPrintable("the desktop's window colour is not dark: " +
                                describe(QApplication::palette().color(QPalette::Window).rgb())));
        if (qEnvironmentVariableIsSet("DARK_PALETTE"))
            QApplication::setPalette(darkPalette());
        window_ = std::make_unique<CalculatorWindow>();
        QVERIFY(QTest::qWaitForWindowActive(window_->form));
        QCOMPARE(QApplication::focusWidget(), window_->list("TypeCB"));
    }

    // The window as it opens, before any pop-up or report.
    void screenshot() {
        TMainForm* form = window_->form;
        const QRect frame = form->frameGeometry();
        const QPixmap shot =
            form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        const QString name = qEnvironmentVariable("SCHEME_NAME", QStringLiteral("desktop"));
        const QString folder = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shot.save(folder + "/scheme-" + name + ".png"));
    }

    void textsAsReadableAsInTheLightLook_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("text");
        QTest::addColumn<QRgb>("ground");
        for (int label = 1; label <= 25; ++label) {
            const QRgb colour = label == 9 || label == 12 ? kRed : label >= 24 ? kBlue : kBlack;
            const QString name = QString("Label%1").arg(label);
            QTest::newRow(qPrintable(name)) << name << colour << kWindowGrey;
        }
        // The type list has the focus.
        QTest::newRow("TypeCB") << "TypeCB" << kWhite << kSelection;
        for (const char* name : {"DiameterCB", "ThicknessCB", "CalcBtn"})
            QTest::newRow(name) << name << kBlack << kButton;
        for (const char* name : {"LengthEdit", "WeightEdit"})
            QTest::newRow(name) << name << kBlack << kWhite;
    }

    void textsAsReadableAsInTheLightLook() {
        QFETCH(QString, name);
        QFETCH(QRgb, text);
        QFETCH(QRgb, ground);
        const QWidget* control = window_->control(qPrintable(name));
        QVERIFY(control);
        // The field inside the frame, where a control draws its text.
        const QRect inside = control->rect().adjusted(3, 3, -3, -3);
        const QRect area = qobject_cast<const QLabel*>(control) ? control->rect() : inside;
        checkShown(shownPixels(window_->form), placeIn(control, area), qPrintable(name), text, ground);
    }

    // The desktop's theme changes while the window is open: Qt reads its palette anew, which the
    // window's does not take.
    void themeChangeKeepsTheLightLook() {
        const QPalette before = QApplication::palette();
        QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();
        QCoreApplication::processEvents();
        QCOMPARE(changedColours(before, QApplication::palette()), QStringList());
        QCOMPARE(window_->box("LengthEdit")->palette().color(QPalette::Base), QColor(Qt::white));
        const QWidget* caption = window_->control("Label1");
        checkShown(shownPixels(window_->form), placeIn(caption, caption->rect()), "Label1", kBlack,
                   kWindowGrey);
    }

    // The open list: its rows black on white, the current one in the selection's colours.
    void openListAsReadableAsInTheLightLook() {
        QComboBox* types = window_->list("TypeCB");
        types->showPopup();
        QAbstractItemView* view = types->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        auto rowPlace = [view](int row) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            return QRect(view->viewport()->mapTo(view->window(), rect.topLeft()), rect.size());
        };
        // As Qt draws it: Wine's screen shows a pop-up with a translucent ground (Windows 11's
        // style) as black.
        const QImage shot = view->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        checkShown(shot, rowPlace(0), "current row", kWhite, kSelection);
        checkShown(shot, rowPlace(1), "other row", kBlack, kWhite);
        types->hidePopup();
        QTRY_VERIFY(!view->window()->isVisible());
    }

    // The report of an error that escaped a handler.
    void errorReportAsReadableAsInTheLightLook() {
        QImage shot;
        QRect textPlace;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && QTest::qWaitForWindowExposed(box)) {
                QTest::qWait(100);
                const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                if (text) {
                    textPlace = QRect(text->mapTo(box, QPoint(0, 0)), text->size());
                    shot = shownPixels(box);
                }
            }
            if (box)
                box->done(QMessageBox::Ok);
        });
        showErrorReport("Переполнение при вычислении с плавающей точкой");
        QVERIFY2(!shot.isNull(), "no report showed");
        checkShown(shot, textPlace, "report", kBlack, kButton);
    }
};

QTEST_MAIN(DesktopSchemeTest)
#include "DesktopSchemeTest.moc"
