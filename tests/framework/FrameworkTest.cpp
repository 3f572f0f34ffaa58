#include "framework/TApplication.h"
#include "tests/support/DialogWatch.h"

#include "framework/KeyPressEvent.h"
#include "framework/window/WindowPlacement.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <csignal>
#include <stdexcept>
#include <utility>

#ifdef Q_OS_WIN
#include "framework/window/WindowsApi.h"
#endif

namespace {

const QString kTitle = QStringLiteral("Трубный калькулятор \"Омрелит\"");

// A form that records what it saw of its own creation.
class ProbeForm final : public TForm {
public:
    inline static ProbeForm* Reference = nullptr;
    inline static const char* createError_ = nullptr;

    bool referenceSetBeforeLayout = false;
    bool layoutBeforeCreate = false;
    bool visibleDuringCreate = true;
    QPushButton* button = nullptr;
    int clicks = 0;

    void ApplyLayout() {
        referenceSetBeforeLayout = Reference == this;
        button = new QPushButton(QStringLiteral("Go"), this);
        OnCreate = [this](QObject* sender) {
            layoutBeforeCreate = sender == this && button != nullptr;
            visibleDuringCreate = isVisible();
            if (createError_)
                throw std::runtime_error(createError_);
        };
    }
};

struct ProbeApplication {
    int argc = 1;
    char name[6] = "probe";
    char* argv[2] = {name, nullptr};
    TApplication application{argc, argv};

    ProbeApplication() {
        Application->Initialize();
        Application->SetTitle(kTitle);
        Application->CreateForm(ProbeForm::Reference);
    }
};

#ifdef Q_OS_WIN
// The window's frame as it shows and the available area of its screen, as Windows has them: Qt's
// frame there misses borders that the window has.
std::pair<QRect, QRect> frameAndArea(const QWidget* window) {
    const auto id = reinterpret_cast<HWND>(window->winId());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(id, MONITOR_DEFAULTTONEAREST), &monitor);
    return {shownRect(id), rectOf(monitor.rcWork)};
}
#else
// The window's frame and the available area of its screen, as the platform tells Qt.
std::pair<QRect, QRect> frameAndArea(const QWidget* window) {
    return {window->frameGeometry(), window->screen()->availableGeometry()};
}
#endif

} // namespace

class FrameworkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogWatch> dialogs_;

private slots:
    void init() {
        dialogs_ = std::make_unique<DialogWatch>();
        ProbeForm::Reference = nullptr;
        ProbeForm::createError_ = nullptr;
    }

    void createFormKeepsTheOrderOfItsSteps() {
        ProbeApplication probe;
        ProbeForm* form = ProbeForm::Reference;
        QVERIFY(form);
        QVERIFY(form->referenceSetBeforeLayout);
        QVERIFY(form->layoutBeforeCreate);
        QVERIFY(!form->visibleDuringCreate);
        QCOMPARE(Application->MainForm(), form);
        QVERIFY(!form->isVisible());
        QVERIFY(dialogs_->reports.empty());
    }

    void runShowsTheWindowCentredAndEndsWithZero() {
        ProbeApplication probe;
        ProbeForm* form = ProbeForm::Reference;
        form->resize(409, 633);
        QPoint offCentre;
        QSize frame;
        QTimer::singleShot(0, form, [&] {
            // The frame centred as the platform draws it, which it tells only once the window is shown.
            (void)QTest::qWaitFor(
                [&] {
                    const auto [outer, area] = frameAndArea(form);
                    offCentre = outer.center() - area.center();
                    return std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1;
                },
                5000);
            frame = form->frameGeometry().size() - form->size();
            form->close();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!frame.isNull());
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable(QString("off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void initialPlacement_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("expected");
        // A 1280 x 1024 screen less a 40-pixel panel at the top.
        QTest::newRow("fits: centred") << QRect(0, 0, 409, 654) << QPoint(435, 205);
        QTest::newRow("too tall: top edge on the area") << QRect(0, 0, 818, 1308) << QPoint(231, 40);
        QTest::newRow("too wide: left edge on the area") << QRect(0, 0, 1400, 600) << QPoint(0, 232);
        QTest::newRow("too large both ways") << QRect(50, 50, 1300, 1000) << QPoint(0, 40);
        QTest::newRow("exactly the area") << QRect(0, 0, 1280, 984) << QPoint(0, 40);
    }
    void initialPlacement() {
        QFETCH(QRect, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(initialFramePosition(frame, QRect(0, 40, 1280, 984)), expected);
    }

    void runKeepsTheCaptionBarOfALargeWindowOnTheScreen() {
        ProbeApplication probe;
        ProbeForm* form = ProbeForm::Reference;
        const QRect area = form->screen()->availableGeometry();
        form->setFixedSize(area.width() / 2, area.height() + 300);
        QRect frame;
        QTimer::singleShot(0, form, [&] {
            (void)QTest::qWaitFor(
                [&] {
                    frame = form->frameGeometry();
                    return frame.top() == area.top() && std::abs(frame.center().x() - area.center().x()) <= 1;
                },
                5000);
            form->close();
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(frame.top(), area.top());
        QVERIFY(std::abs(frame.center().x() - area.center().x()) <= 1);
    }

#ifdef Q_OS_UNIX
    void requestToEndClosesTheWindowWithZero() {
        ProbeApplication probe;
        ProbeForm* form = ProbeForm::Reference;
        struct sigaction before = {};
        ::sigaction(SIGTERM, nullptr, &before);
        QTimer::singleShot(0, form, [] { std::raise(SIGTERM); });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!form->isVisible());
        // Outside the loop the request goes where it went before.
        struct sigaction after = {};
        ::sigaction(SIGTERM, nullptr, &after);
        QVERIFY(after.sa_handler == before.sa_handler);
    }
#endif

    void errorInCreationIsReportedAndTheWindowStillOpens() {
        ProbeForm::createError_ = "Boom";
        ProbeApplication probe;
        QCOMPARE(dialogs_->reports.size(), std::size_t(1));
        QCOMPARE(Application->MainForm(), ProbeForm::Reference);
    }

    void errorReport_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("runtime error") << 0 << "Floating point overflow.";
        QTest::newRow("message with its own full stop") << 1 << "Already stopped.";
        QTest::newRow("out of memory") << 2 << "Out of memory.";
        QTest::newRow("not a std::exception") << 3 << "Unknown error.";
    }
    void errorReport() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ProbeApplication probe;
        ProbeForm* form = ProbeForm::Reference;
        form->show();
        bool afterThrowRan = false;
        auto inner = [kind] {
            switch (kind) {
            case 0:
                throw std::overflow_error("Floating point overflow");
            case 1:
                throw std::runtime_error("Already stopped.");
            case 2:
                throw std::bad_alloc();
            default:
                throw 42;
            }
        };
        // An error in a handler called by another handler unwinds both.
        QObject::connect(form->button, &QPushButton::clicked, form, guarded([&] {
                             inner();
                             afterThrowRan = true;
                         }));
        QObject::connect(form->button, &QPushButton::clicked, form, [form] { ++form->clicks; });
        QTest::mouseClick(form->button, Qt::LeftButton);
        QCOMPARE(dialogs_->reports.size(), std::size_t(1));
        const auto& report = dialogs_->reports.front();
        QCOMPARE(report.text, text);
        QCOMPARE(report.caption, kTitle);
        QCOMPARE(report.icon, QMessageBox::Critical);
        QCOMPARE(report.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!afterThrowRan);
        // The program goes on: the same control works again.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QTest::mouseClick(form->button, Qt::LeftButton);
        QCOMPARE(form->clicks, 2);
        QCOMPARE(dialogs_->reports.size(), std::size_t(2));
    }

    void enterFromEitherKeyIsACarriageReturnAndGoesOn() {
        QLineEdit edit;
        std::vector<char16_t> keys;
        KeyPressEvent::bind(edit, [&](QObject* sender, char16_t& key) {
            QCOMPARE(sender, &edit);
            keys.push_back(key);
        });
        int returns = 0;
        QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++returns; });
        QTest::keyClick(&edit, 'a');
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(&edit, Qt::Key_Left);
        QCOMPARE(keys, (std::vector<char16_t>{u'a', u'\r', u'\r'}));
        QCOMPARE(edit.text(), QString("a"));
        QCOMPARE(returns, 2);
    }

    void keyClearedByHandlerIsSwallowed() {
        QLineEdit edit;
        KeyPressEvent::bind(edit, [](QObject*, char16_t& key) {
            if (key == u'x' || key == u'\r')
                key = 0;
        });
        int returns = 0;
        QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++returns; });
        QTest::keyClicks(&edit, "axb");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QString("ab"));
        QCOMPARE(returns, 0);
    }

    void cleanup() {
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        dialogs_.reset();
    }
};

QTEST_MAIN(FrameworkTest)
#include "FrameworkTest.moc"
