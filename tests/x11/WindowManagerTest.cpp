#include "GuiTestSupport.h"
#include "OpenerChecks.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTimer>

// The window in a real X server with a window manager: outer heights, links, a screenshot.
class WindowManagerTest : public QObject, WindowFixture {
    Q_OBJECT

    // The window manager frames the window some time after it is mapped.
    bool waitForFrame() {
        return QTest::qWaitFor([this] { return window_->form->frameGeometry().height() > 633; }, 30000);
    }

private slots:
    void init() {
        QFile::remove(qEnvironmentVariable("OPENER_LOG"));
        openWindow();
        // A busy machine, a sanitized build: the window manager may take its time.
        QVERIFY(QTest::qWaitForWindowActive(window_->form, 30000));
        QVERIFY2(waitForFrame(), "the window manager drew no frame");
    }

    void cleanup() { closeWindow(); }

    void toggleSetsOuterHeights() {
        TMainForm* form = window_->form;
        const QRect start = form->frameGeometry();
        const int frame = start.height() - form->height();
        QWidget* toggle = window_->control("RollImage");
        for (const int expected : {305, 660, 305}) {
            clickAtCentre(toggle);
            QTRY_COMPARE(form->frameGeometry().height(), expected);
            QCOMPARE(form->frameGeometry().topLeft(), start.topLeft());
            QCOMPARE(form->frameGeometry().width(), start.width());
            QCOMPARE(form->height(), expected - frame);
        }
        // Collapsed: the calculator half stays, with the toggle and the button in it.
        QVERIFY(form->height() >= 266);
        QVERIFY(window_->control("RollImage")->geometry().bottom() < form->height());
        QVERIFY(window_->control("Label6")->y() + 14 > form->height() - (frame < 25 ? 25 - frame : 0));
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

    // Shown by the application, the window has its caption bar on the screen, however large it is.
    void captionBarOnTheScreen() {
        TMainForm* form = window_->form;
        form->hide();
        QRect frame;
        QTimer::singleShot(0, form, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QVERIFY2(waitForFrame(), "the window manager drew no frame");
            frame = form->frameGeometry();
            form->close();
        });
        QCOMPARE(Application->Run(), 0);
        const QRect area = form->screen()->availableGeometry();
        QVERIFY2(area.contains(frame.topLeft()),
                 qPrintable(QString("frame at %1, %2").arg(frame.x()).arg(frame.y())));
        if (frame.height() <= area.height())
            QVERIFY(area.contains(frame.bottomRight()));
    }
};

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
