#include "FirstPaintProbe.h"
#include "StartupClock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>
#endif

namespace {

long peakResidentKb() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    std::fclose(status);
    return kb;
#endif
}

[[noreturn]] void report() {
    const long long ns = startupClockNs();
    const long kb = peakResidentKb();
    if (std::printf("%lld %ld\n", ns, kb) < 0 || std::fflush(stdout) != 0)
        std::_Exit(1);
    // Nothing after the paint is measured: no teardown of widgets or libraries.
    std::_Exit(0);
}

class FirstPaintProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The filter sees the paint before it is delivered; a queued call runs once the whole
        // repaint (children and flush to the screen) is done.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            const auto reportLater = [] { report(); };
            QMetaObject::invokeMethod(this, reportLater, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

void reportAtFirstPaint(QWidget& window) {
    window.installEventFilter(new FirstPaintProbe(&window));
}

int showCentredAndReport(QWidget& window) {
    reportAtFirstPaint(window);
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}
