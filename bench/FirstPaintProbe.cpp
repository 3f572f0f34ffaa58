#include "FirstPaintProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

long peakResidentKb() {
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
}

[[noreturn]] void report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld %ld\n", ns, peakResidentKb());
    if (length > 0 && ::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) < 0)
        _exit(1);
    // Nothing after the paint is measured: no teardown of widgets or libraries.
    _exit(0);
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
            QMetaObject::invokeMethod(
                this, [] { report(); }, Qt::QueuedConnection);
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
