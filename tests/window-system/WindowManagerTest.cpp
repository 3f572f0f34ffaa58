#include "tests/support/GuiTestSupport.h"
#include "tests/support/OpenerChecks.h"
#include "tests/support/WordGestures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#ifdef Q_OS_WIN
#include "framework/window/WindowsApi.h"
#endif

namespace {

// The window as the window system has it, in the screen's pixels: its client area, and the frame
// around it, as the X11 window manager has set it or as Windows draws it.
struct ServerWindow {
    QRect client;
    QMargins frame;
    QRect outer() const { return client.marginsAdded(frame); }
};

#ifdef Q_OS_WIN
HWND handleOf(const QWidget* window) {
    return reinterpret_cast<HWND>(window->winId());
}

// The frame as it shows, without the borders that Windows 10 and later keep invisible.
ServerWindow onServer(const QWidget* window) {
    const HWND handle = handleOf(window);
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(handle, &client) || !ClientToScreen(handle, &origin))
        return {};
    const QRect frame = shownRect(handle);
    const QRect inner(origin.x, origin.y, client.right, client.bottom);
    return {inner, QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom())};
}

// Where the system lets windows go, in the screen's pixels.
QRect workArea() {
    RECT area{};
    return SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) ? rectOf(area) : QRect();
}

// The user moves the window's frame as it shows to `place`, through the system rather than Qt.
void moveByUser(const QWidget* window, QPoint place) {
    const HWND handle = handleOf(window);
    RECT outer{};
    GetWindowRect(handle, &outer);
    const QPoint corner = place - (shownRect(handle).topLeft() - rectOf(outer).topLeft());
    SetWindowPos(handle, nullptr, corner.x(), corner.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// What the window's style, as the system has it, gets wrong for a window of fixed size with a
// caption bar, its menu and a minimise button.
QStringList frameFaults(const QWidget* window) {
    const LONG_PTR style = GetWindowLongPtrW(handleOf(window), GWL_STYLE);
    QStringList faults;
    if (style & WS_THICKFRAME)
        faults << "a resize border";
    if (style & WS_MAXIMIZEBOX)
        faults << "a maximise button";
    if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU) || !(style & WS_MINIMIZEBOX))
        faults << "no caption bar with its menu and minimise button";
    return faults;
}

// Windows draws its frame at the screen's DPI, which is Qt's scale there.
constexpr bool kFrameScales = true;
// Qt reckons the frame of a window on Windows without the borders that Windows 10 and later keep
// invisible, which under Wine are the borders that show.
constexpr bool kQtHasTheFrame = false;
// Windows' "MS Sans Serif" is a bitmap face that gives Qt no letter past 0xFF, whatever its code
// page: the window's Russian takes Tahoma at every scale.
QString controlFace(qreal) {
    return "Tahoma";
}
#else
QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        qWarning("%s did not end", qPrintable(program));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<int> numbersAfter(const QString& text, const QString& mark) {
    QList<int> numbers;
    const qsizetype start = text.indexOf(mark);
    if (start < 0)
        return numbers;
    const QString line = text.mid(start + mark.size()).section(u'\n', 0, 0);
    for (const QRegularExpressionMatch& number : QRegularExpression("-?\\d+").globalMatch(line))
        numbers << number.captured().toInt();
    return numbers;
}

ServerWindow onServer(const QWidget* window) {
    const QString id = QString::number(window->winId());
    const QString info = output("xwininfo", {"-id", id});
    auto field = [&info](const char* name) {
        const QList<int> numbers = numbersAfter(info, QString(name) + ':');
        return numbers.isEmpty() ? 0 : numbers.first();
    };
    const QList<int> extents = numbersAfter(output("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}), "=");
    ServerWindow server{
        {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")},
        {}};
    if (extents.size() == 4) // left, right, top, bottom
        server.frame = QMargins(extents[0], extents[2], extents[1], extents[3]);
    return server;
}

// Where the window manager lets windows go, in the screen's pixels.
QRect workArea() {
    const QList<int> area = numbersAfter(output("xprop", {"-root", "_NET_WORKAREA"}), "=");
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

// The user moves the window's frame to `place`, through the window manager.
void moveByUser(const QWidget* window, QPoint place) {
    output("xdotool", {"windowmove", QString::number(window->winId()), QString::number(place.x()),
                       QString::number(place.y())});
}

// What the size limits that the window manager has for the window get wrong for a window of fixed
// size.
QStringList frameFaults(const QWidget* window) {
    const QString hints = output("xprop", {"-id", QString::number(window->winId()), "WM_NORMAL_HINTS"});
    const QList<int> minimum = numbersAfter(hints, "minimum size:");
    const QList<int> maximum = numbersAfter(hints, "maximum size:");
    if (minimum.size() != 2 || minimum != maximum)
        return {"a size between limits: " + hints.simplified()};
    if (QSize(minimum[0], minimum[1]) != onServer(window).client.size())
        return {"limits of another size: " + hints.simplified()};
    return {};
}

// An X11 window manager draws its frame in the screen's pixels whatever Qt's scale.
constexpr bool kFrameScales = false;
// Qt reads the frame from the window manager.
constexpr bool kQtHasTheFrame = true;
// The face of the lists, boxes and button: the bitmap face where its strike is drawn at the size
// asked, its scalable successor elsewhere.
QString controlFace(qreal ratio) {
    return qFuzzyCompare(ratio, 1.0) ? "MS Sans Serif" : "Tahoma";
}
#endif

// The frame's height as the toggle counts it: in the layout's pixels where the frame scales as the
// layout does, else in the screen's.
int countedFrame(const ServerWindow& server, qreal ratio) {
    const int frame = server.frame.top() + server.frame.bottom();
    return kFrameScales ? qRound(frame / ratio) : frame;
}

QString describe(const QRect& rect) {
    return QString("%1 × %2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

QString describe(const QList<int>& numbers) {
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(", ");
}

// Placed as the application places a window: centred on the area to a pixel of the layout, or at
// the area's left or top edge where it is wider or taller.
bool placedOn(const QRect& frame, const QRect& area, qreal ratio) {
    const QPoint off = frame.center() - area.center();
    const bool across =
        frame.width() > area.width() ? frame.left() == area.left() : std::abs(off.x()) <= ratio;
    const bool down = frame.height() > area.height() ? frame.top() == area.top() : std::abs(off.y()) <= ratio;
    return across && down;
}

constexpr QRgb kWindowColour = qRgb(213, 214, 217);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr int kBlockTop = 280; // the supplier block's first line
constexpr int kBelowSeparator = 267;

} // namespace

// The window in a real X server with a window manager: outer heights, links, placement, a screen
// of another ratio, screenshots.
class WindowManagerTest : public QObject, WindowFixture {
    Q_OBJECT

    // The window manager frames the window some time after it is mapped.
    bool waitForFrame() {
        return QTest::qWaitFor([this] { return window_->form->frameGeometry().height() > 633; }, 30000);
    }

    // The window's client area as the screen shows it, at the screen's ratio.
    QImage clientShot() const {
        TMainForm* form = window_->form;
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Collapsed, the calculator half shows whole and not one pixel of the supplier block; expanded,
    // everything shows.
    void checkWhatShows(bool expanded) {
        TMainForm* form = window_->form;
        for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool shown = expanded || control->y() < kBlockTop;
            QVERIFY2(control->isVisible() == shown, qPrintable(control->objectName()));
            if (shown)
                QVERIFY2(form->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
        if (expanded)
            return;
        // The screen shows it once Qt has drawn the new size.
        QString seen;
        auto blankBelowSeparator = [&] {
            const QImage shot = clientShot();
            const qreal ratio = shot.devicePixelRatio();
            for (int y = qCeil(kBelowSeparator * ratio); y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixel(x, y) != kWindowColour) {
                        seen = QString("pixel %1, %2 of %3 rows").arg(x).arg(y).arg(shot.height());
                        return false;
                    }
            return true;
        };
        QTRY_VERIFY2(blankBelowSeparator(), qPrintable(seen));
    }

private slots:
    void init() {
        QFile::remove(qEnvironmentVariable("OPENER_LOG"));
        openWindow();
        // A busy machine, a sanitized build: the window manager may take its time. In a fresh
        // system's first test run, the very first window was at times never made active (nor
        // exposed) at all, while every later one was: it is shown once more then.
        if (!QTest::qWaitForWindowActive(window_->form, 15000)) {
            qWarning("the window was not made active: shown again");
            window_->form->hide();
            window_->form->show();
            window_->form->activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(window_->form, 30000));
        QVERIFY2(waitForFrame(), "the window manager drew no frame");
    }

    void cleanup() { closeWindow(); }

    // The toggle sets outer heights of 305 and 660, click after click: the frame counted as
    // countedFrame counts it, so that the window shows the same at every scale. The frame's
    // top-left and its width never move.
    void toggleSetsOuterHeights() {
        TMainForm* form = window_->form;
        const ServerWindow start = onServer(form);
        QVERIFY2(!start.frame.isNull(), "no frame extents");
        const qreal ratio = form->devicePixelRatioF();
        const int frame = countedFrame(start, ratio);
        QWidget* toggle = window_->control("RollImage");
        QList<int> seen;
        for (int click = 0; click < 10; ++click) {
            const int expected = click % 2 == 0 ? 305 : 660;
            const int before = form->height();
            clickAtCentre(toggle);
            // Settled once the screen has the client area that Qt has.
            QTRY_VERIFY2(form->height() != before &&
                             onServer(form).client.height() == qRound(form->height() * ratio),
                         qPrintable(QString("client %1 layout pixels, %2 on the screen")
                                        .arg(form->height())
                                        .arg(onServer(form).client.height())));
            checkWhatShows(expected == 660);
            if (QTest::currentTestFailed())
                return;
            const ServerWindow now = onServer(form);
            seen << now.outer().height();
            // Between the window manager's size steps (two screen pixels at 1.5 and 1.75) the client
            // area is up to two layout pixels shorter.
            const int client = expected - frame;
            QVERIFY2(form->height() <= client && form->height() >= client - 2,
                     qPrintable(QString("client %1 layout pixels, expected %2; outer heights so far %3")
                                    .arg(form->height())
                                    .arg(client)
                                    .arg(describe(seen))));
            QCOMPARE(now.outer().topLeft(), start.outer().topLeft());
            QCOMPARE(now.outer().width(), start.outer().width());
            if (qFuzzyCompare(ratio, 1.0)) {
                QVERIFY2(now.outer().height() == expected, qPrintable("outer heights " + describe(seen)));
                if (kQtHasTheFrame)
                    QCOMPARE(form->frameGeometry().height(), expected);
            }
            // The whole window scales, to a pixel of rounding.
            if (kFrameScales)
                QVERIFY2(std::abs(now.outer().height() - qRound(expected * ratio)) <= 1,
                         qPrintable("outer heights " + describe(seen)));
        }
        qInfo("outer heights %s", qPrintable(describe(seen)));
    }

    // The window's size is fixed, and its frame offers no edge to drag it by: the system's own
    // record of the window says so, not only Qt's.
    void frameHasNoResizeEdge() { QCOMPARE(frameFaults(window_->form), QStringList()); }

    // The lists, boxes and button draw every letter of their texts in the face that they are set
    // in: none is left to another face that Qt finds for letters the face lacks.
    void controlsDrawTheirTextsInTheirFace() {
        for (const char* name :
             {"TypeCB", "DiameterCB", "ThicknessCB", "LengthEdit", "WeightEdit", "CalcBtn"}) {
            const QWidget* control = window_->control(name);
            QVERIFY2(control, name);
            const auto* list = qobject_cast<const QComboBox*>(control);
            const QStringList texts =
                list ? itemsOf(list) : QStringList{control->property("text").toString()};
            QFont alone = control->font();
            alone.setStyleStrategy(QFont::StyleStrategy(alone.styleStrategy() | QFont::NoFontMerging));
            const QFontMetrics metrics(alone);
            for (const QString& text : texts)
                for (const uint letter : text.toUcs4())
                    QVERIFY2(metrics.inFontUcs4(letter),
                             qPrintable(QString("%1: %2 has no %3 of \"%4\"")
                                            .arg(name, QFontInfo(alone).family(),
                                                 QStringView(QChar::fromUcs4(letter)).toString(), text)));
        }
    }

    // A middle click puts the primary selection in, up to its first line break, as a paste does.
    void primarySelectionKeepsItsFirstLine() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("no primary selection here");
        clipboard->setText(QStringLiteral("12.5\n"), QClipboard::Selection);
        QLineEdit* length = window_->box("LengthEdit");
        typeInto(length, QString());
        QTest::mouseClick(length, Qt::MiddleButton, {}, QPoint(4, length->height() / 2));
        QTRY_COMPARE(length->text(), QStringLiteral("12.5"));
        QTest::keyClick(length, Qt::Key_Return);
        QCOMPARE(length->text(), QStringLiteral("12,50"));
        QCOMPARE(window_->box("WeightEdit")->text(), QStringLiteral("19,75"));
    }

    // A double click in a result hands the whole number to the primary selection, for a middle
    // click to put elsewhere.
    void doubleClickHandsTheWholeNumberToThePrimarySelection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("no primary selection here");
        QLineEdit* length = window_->box("LengthEdit");
        QLineEdit* weight = window_->box("WeightEdit");
        typeInto(length, QStringLiteral("12.5"));
        QTest::keyClick(length, Qt::Key_Return);
        QCOMPARE(weight->text(), QStringLiteral("19,75"));
        doubleClick(weight, pointOnCharacter(weight, 1));
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("19,75"));
    }

    void linksHandTheirTextsToTheOpener_data() { linkRows(); }
    void linksHandTheirTextsToTheOpener() { checkLinkReachesTheOpener(*window_); }

    void screenshot() {
        TMainForm* form = window_->form;
        const QRect frame = form->frameGeometry();
        if (!form->screen()->geometry().contains(frame))
            QSKIP("the window is larger than the screen");
        const QPixmap shot =
            form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        const qreal ratio = form->screen()->devicePixelRatio();
        const QString scale = qFuzzyCompare(ratio, 1.0) ? QString() : QString("-%1x").arg(ratio);
        QVERIFY(shot.save(dir + "/window" + scale + ".png"));
        QCOMPARE(shot.deviceIndependentSize().toSize(), frame.size());
    }

    // Shown by the application, the window has its frame, as the window manager draws it, centred
    // on the work area, or its caption bar at the area's top where it is taller. Moved by the user
    // afterwards, it stays where the user put it.
    void runPlacesTheFrame() {
        window_.reset();
        window_ = std::make_unique<CalculatorWindow>(true, false);
        TMainForm* form = window_->form;
        const QRect area = workArea();
        QVERIFY(area.isValid());
        qreal ratio = 1.0;
        QRect placed;
        QPoint moved, afterToggle;
        QTimer::singleShot(0, form, [&] {
            ratio = form->devicePixelRatioF();
            if (QTest::qWaitForWindowExposed(form) && waitForFrame()) {
                (void)QTest::qWaitFor([&] { return placedOn(onServer(form).outer(), area, ratio); }, 5000);
                QTest::qWait(200);
                placed = onServer(form).outer();
                // The user moves it.
                moveByUser(form, {40, 30});
                (void)QTest::qWaitFor([&] { return onServer(form).outer().topLeft() != placed.topLeft(); },
                                      5000);
                moved = onServer(form).outer().topLeft();
                // Collapsed, the window gets a new size and so a new frame from the window manager.
                clickAtCentre(window_->control("RollImage"));
                (void)QTest::qWaitFor([&] { return form->height() < 300; }, 5000);
                QTest::qWait(200);
                afterToggle = onServer(form).outer().topLeft();
            }
            form->close();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY2(placedOn(placed, area, ratio),
                 qPrintable("frame " + describe(placed) + " on " + describe(area)));
        QVERIFY(moved != placed.topLeft());
        QCOMPARE(afterToggle, moved);
    }

    // Moved by the window manager to a screen of another ratio and back, the window keeps its
    // layout in the layout's pixels: its size, its controls where the layout puts them, the faces
    // of the new ratio, the pictures of its density, and a collapsed window stays collapsed.
    void windowFollowsItsScreen() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("one screen");
        QVERIFY2(!qFuzzyCompare(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio()),
                 "the screens have the same ratio");
        window_.reset();
        window_ = std::make_unique<CalculatorWindow>(true, false);
        QTimer::singleShot(0, window_->form, [this] {
            if (QTest::qWaitForWindowExposed(window_->form) && waitForFrame())
                followScreens();
            window_->form->close();
        });
        QCOMPARE(Application->Run(), 0);
    }

private:
    void followScreens() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        TMainForm* form = window_->form;
        const int frame = countedFrame(onServer(form), form->devicePixelRatioF());
        const QString artifacts = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        for (const bool expanded : {true, false}) {
            if (!expanded) {
                clickAtCentre(window_->control("RollImage"));
                QTRY_COMPARE(form->height(), 305 - frame);
            }
            const int height = expanded ? 633 : 305 - frame;
            for (QScreen* screen : screens + QList<QScreen*>{screens.first()}) {
                // Qt keeps each screen's origin in the screen's pixels.
                const QPoint place = screen->geometry().topLeft() + QPoint(60, 40);
                moveByUser(form, place);
                QTRY_COMPARE(form->screen(), screen);
                const qreal ratio = screen->devicePixelRatio();
                QTRY_COMPARE(form->size(), QSize(409, height));
                QTRY_VERIFY2(std::abs(onServer(form).client.height() - qRound(height * ratio)) <= 1,
                             qPrintable(describe(onServer(form).client) + " on " + screen->name()));
                QCOMPARE(onServer(form).client.width(), qRound(409 * ratio));
                QTRY_COMPARE(QFontInfo(window_->control("CalcBtn")->font()).family(), controlFace(ratio));
                checkWhatShows(expanded);
                if (QTest::currentTestFailed())
                    return;

                // Drawn at the new ratio: the pictures where the layout puts them.
                auto drawn = [&] {
                    const QImage shot = clientShot();
                    auto at = [&](int x, int y) { return shot.pixel(qRound(x * ratio), qRound(y * ratio)); };
                    return qFuzzyCompare(shot.devicePixelRatio(), ratio) &&
                           shot.size() == onServer(form).client.size() &&
                           at(405, 10) == kWindowColour &&                          // right of the banner
                           qRed(at(385, 241)) > 200 && qGreen(at(385, 241)) < 60 && // the toggle's red
                           (!expanded || at(19, 342) == kRed);                      // a bullet of the block
                };
                QTRY_VERIFY2(drawn(), qPrintable(screen->name()));
                const QString name = QString("%1/two-screens-%2-%3.png")
                                         .arg(artifacts, screen->name(), expanded ? "expanded" : "collapsed");
                QVERIFY(screen->grabWindow(0).save(name));
            }
        }
    }
};

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
