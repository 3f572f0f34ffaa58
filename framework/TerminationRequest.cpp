#include "TerminationRequest.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loop that runs takes the request at once. One that has not ended the program this long after
// is held inside Qt (by a message bus that hangs, say), and the program, which writes nothing, ends
// there and then.
constexpr unsigned kSecondsToEnd = 2;

// The signal handler may only write to a descriptor; the loop reads the other end.
int requestPipe[2] = {-1, -1};
struct sigaction previous = {};
struct sigaction previousAlarm = {};
volatile sig_atomic_t requested = 0;
std::unique_ptr<QSocketNotifier> notifier;

extern "C" void onTermination(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[0], &byte, 1);
    if (requested == 0) {
        requested = 1;
        ::alarm(kSecondsToEnd);
    }
}

extern "C" void onTimeToEnd(int) {
    ::_exit(0);
}

void handle(int number, void (*handler)(int), struct sigaction& replaced) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, &replaced);
}

} // namespace

TerminationRequest::TerminationRequest(QWidget& window) {
    if (notifier || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, requestPipe) != 0)
        return;
    notifier = std::make_unique<QSocketNotifier>(requestPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(requestPipe[1], &byte, 1);
        window.close();
    });
    handle(SIGALRM, onTimeToEnd, previousAlarm);
    handle(SIGTERM, onTermination, previous);
    installed_ = true;
}

TerminationRequest::~TerminationRequest() {
    if (!installed_)
        return;
    ::sigaction(SIGTERM, &previous, nullptr);
    ::alarm(0);
    ::sigaction(SIGALRM, &previousAlarm, nullptr);
    requested = 0;
    notifier.reset();
    ::close(requestPipe[0]);
    ::close(requestPipe[1]);
    requestPipe[0] = requestPipe[1] = -1;
}

#else

TerminationRequest::TerminationRequest(QWidget&) {}
TerminationRequest::~TerminationRequest() = default;

#endif
