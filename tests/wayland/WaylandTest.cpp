#include "tests/support/GuiTestSupport.h"
#include "tests/support/OpenerChecks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWindow>

// What Qt's decoration adds to the height of the client area, as Qt reports it now.
static int decorationHeight(const QWidget* form) {
    const QMargins decoration = form->windowHandle()->frameMargins();
    return decoration.top() + decoration.bottom();
}

// The window's outer height and what it is made of, for a failure to tell.
static QString heights(const QWidget* form) {
    const int outer = form->frameGeometry().height();
    return QString("outer height %1: client area %2 and frame %3, Qt's decoration being %4 high")
        .arg(outer)
        .arg(form->height())
        .arg(outer - form->height())
        .arg(decorationHeight(form));
}

// The window as a native Wayland client: Qt draws its decoration, the compositor places it.
class WaylandTest : public QObject, WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("wayland")); }

    void init() {
        QFile::remove(qEnvironmentVariable("OPENER_LOG"));
        openWindow();
    }

    void cleanup() { closeWindow(); }

    void appearsAtItsSizeAndCannotBeResized() {
        TMainForm* form = window_->form;
        QCOMPARE(form->size(), QSize(409, 633));
        const QWindow* window = form->windowHandle();
        QCOMPARE(window->minimumSize(), QSize(409, 633));
        QCOMPARE(window->maximumSize(), QSize(409, 633));
        // Qt's own decoration: a caption bar above the client area and a frame around it, in the
        // window's frame once the window is shown.
        QVERIFY2(decorationHeight(form) > 0, qPrintable(heights(form)));
        QVERIFY2(form->frameGeometry().height() == form->height() + decorationHeight(form),
                 qPrintable(heights(form)));
    }

    void toggleSetsOuterHeights() {
        TMainForm* form = window_->form;
        const int width = form->frameGeometry().width();
        QWidget* toggle = window_->control("RollImage");
        for (const int expected : {305, 660, 305}) {
            clickAtCentre(toggle);
            QTRY_VERIFY2(form->frameGeometry().height() == expected, qPrintable(heights(form)));
            QVERIFY2(form->height() + decorationHeight(form) == expected, qPrintable(heights(form)));
            QCOMPARE(form->frameGeometry().width(), width);
        }
    }

    // The decoration goes and comes back while the window is collapsed, as when the compositor
    // takes over drawing it and hands it back: the outer height holds, the client area gives way.
    void outerHeightHoldsWhenTheDecorationChanges() {
        TMainForm* form = window_->form;
        QWindow* window = form->windowHandle();
        clickAtCentre(window_->control("RollImage"));
        QTRY_VERIFY2(form->frameGeometry().height() == 305, qPrintable(heights(form)));
        const Qt::WindowFlags flags = window->flags();
        window->setFlags(flags | Qt::FramelessWindowHint);
        QTRY_COMPARE(decorationHeight(form), 0);
        QTRY_VERIFY2(form->height() == 305, qPrintable(heights(form)));
        QVERIFY2(form->frameGeometry().height() == 305, qPrintable(heights(form)));
        window->setFlags(flags);
        QTRY_VERIFY(decorationHeight(form) > 0);
        QTRY_VERIFY2(form->height() + decorationHeight(form) == 305, qPrintable(heights(form)));
        QVERIFY2(form->frameGeometry().height() == 305, qPrintable(heights(form)));
    }

    // Qt's decoration shows a maximise button even on a window of fixed size, and Qt offers no way
    // to hide it. Pressed, it asks the compositor for the maximised state, whose size Qt 6.8 and
    // later take over the fixed one; pressed again, it gives the window back as it was.
    void maximisingAndBackLeavesTheWindowAsItWas() {
        TMainForm* form = window_->form;
        QWindow* window = form->windowHandle();
        const QSize outer = form->frameGeometry().size();
        window->setWindowStates(window->windowStates() | Qt::WindowMaximized);
        QTRY_VERIFY(window->windowStates() & Qt::WindowMaximized);
        QTest::qWait(300); // the compositor's answer comes by then
        window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
        QTRY_COMPARE(form->size(), QSize(409, 633));
        QTRY_VERIFY2(form->frameGeometry().size() == outer, qPrintable(heights(form)));
    }

    void linksHandTheirTextsToTheOpener_data() { linkRows(); }
    void linksHandTheirTextsToTheOpener() { checkLinkReachesTheOpener(*window_); }

    // The compositor's own picture of its screen, the window on it.
    void screenshot() {
        QTest::qWait(200); // the compositor draws the window's first frame after it is exposed
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QDir shots(QDir(dir).filePath("wayland-shots"));
        shots.removeRecursively();
        QVERIFY(shots.mkpath("."));
        QProcess shooter;
        shooter.setWorkingDirectory(shots.path());
        shooter.start("weston-screenshooter", {});
        QVERIFY(shooter.waitForFinished(10000));
        QCOMPARE(shooter.exitCode(), 0);
        const QStringList made = shots.entryList({"*.png"});
        QCOMPARE(made.size(), 1);
        QFile::remove(dir + "/window-wayland.png");
        QVERIFY(QFile::rename(shots.filePath(made.front()), dir + "/window-wayland.png"));
        shots.removeRecursively();
    }

    void closingEndsTheLoopWithZero() {
        TMainForm* form = window_->form;
        form->hide();
        bool shown = false;
        QTimer::singleShot(0, form, [&] {
            shown = QTest::qWaitForWindowExposed(form);
            form->close();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(shown);
    }
};

QTEST_MAIN(WaylandTest)
#include "WaylandTest.moc"
