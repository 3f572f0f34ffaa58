#include "StandardStreams.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A handler rather than SIG_IGN: a write to a pipe without a reader then fails with EPIPE here, and
// the programs that the desktop's opener starts still get the default behaviour, which exec restores
// for a handled signal but not for an ignored one.
void onBrokenPipe(int) {}

} // namespace

void keepStandardStreamsSafe() {
    struct sigaction action = {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);

    // open() takes the lowest free number, so taken in order the closed ones are filled in place.
    for (int stream = 0; stream <= 2; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0 && null != stream) {
            dup2(null, stream);
            close(null);
        }
    }
}
#else
void keepStandardStreamsSafe() {}
#endif
