// A paste of 10 MB into each box, then key presses: how long each takes to be answered (handled and
// the box repainted) and how much memory the process holds afterwards, against a fresh start. The
// figures are for reading; the bounds are gross, for faults that no machine's load explains. Ends
// with exit code 1 when a key press takes a second or more (2.6 s in a box that kept the whole
// paste) or the memory has grown 1.5-fold (1.9-fold when the heap keeps the paste's freed blocks,
// against about 1.13).
#include "main/ProgramStart.h"
#include "main/TMainForm.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr qsizetype kPastedCharacters = 10 * 1024 * 1024;
constexpr double kMaxKeyMilliseconds = 1000;
constexpr double kMaxMemoryRatio = 1.5;

// Resident memory in kB from the kernel's account of the process; 0 where there is none.
long long residentKb(const char* field = "VmRSS:") {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

double millisecondsFor(auto&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Counts the box's paints, so that each key is answered by exactly one, as on the screen.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& box) : QObject(&box) { box.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The key handled and the box painted once: by the update it asked for, or else by a paint here.
void answer(QLineEdit* box, const PaintCount& count, auto&& press) {
    const int before = count.paints;
    press();
    QCoreApplication::processEvents();
    if (count.paints == before)
        box->repaint();
}

} // namespace

int main(int, char** argv) {
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    TApplication application(argc, args);
    startProgram();
    MainForm->show();
    if (!QTest::qWaitForWindowExposed(MainForm))
        return 2;
    QCoreApplication::processEvents();
    const long long fresh = residentKb();

    bool fast = true;
    for (const char* name : {"LengthEdit", "WeightEdit"}) {
        auto* box = MainForm->findChild<QLineEdit*>(QLatin1String(name));
        // The pasted text lives in the program that copied it; here that is this process, so the
        // clipboard lets go of it once pasted.
        QGuiApplication::clipboard()->setText(QString(kPastedCharacters, u'7'));
        box->setFocus(Qt::TabFocusReason);
        const PaintCount& count = *new PaintCount(*box);
        const double paste = millisecondsFor(
            [&] { answer(box, count, [box] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }); });
        QGuiApplication::clipboard()->clear();
        double slowest = 0;
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Backspace, Qt::Key_4, Qt::Key_Home, Qt::Key_Right,
                                  Qt::Key_Delete, Qt::Key_2, Qt::Key_Left})
            slowest = std::max(slowest, millisecondsFor([&] {
                                   answer(box, count, [box, key] { QTest::keyClick(box, key); });
                               }));
        std::printf("%s: paste %.1f ms, %lld characters kept, slowest of 8 key presses %.2f ms\n", name,
                    paste, static_cast<long long>(box->text().size()), slowest);
        fast = fast && slowest < kMaxKeyMilliseconds;
    }

    const long long after = residentKb();
    const double ratio = fresh > 0 ? double(after) / double(fresh) : 0;
    std::printf("resident memory: fresh start %lld kB, after the pastes %lld kB (%.3f), peak %lld kB\n",
                fresh, after, ratio, residentKb("VmHWM:"));
    if (!fast)
        std::printf("FAIL: a key press took %.0f ms or more\n", kMaxKeyMilliseconds);
    if (ratio >= kMaxMemoryRatio)
        std::printf("FAIL: the memory grew %.1f-fold or more\n", kMaxMemoryRatio);
    return fast && ratio < kMaxMemoryRatio ? 0 : 1;
}
