#include "GuiTestSupport.h"
#include "OpenerChecks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWindow>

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
        // Qt's own decoration: a caption bar above the client area and a frame around it.
        QVERIFY(form->frameGeometry().height() > form->height());
    }

    void toggleSetsOuterHeights() {
        TMainForm* form = window_->form;
        const int frame = form->frameGeometry().height() - form->height();
        const int width = form->frameGeometry().width();
        QWidget* toggle = window_->control("RollImage");
        for (const int expected : {305, 660, 305}) {
            clickAtCentre(toggle);
            QTRY_COMPARE(form->frameGeometry().height(), expected);
            QCOMPARE(form->height(), expected - frame);
            QCOMPARE(form->frameGeometry().width(), width);
        }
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
