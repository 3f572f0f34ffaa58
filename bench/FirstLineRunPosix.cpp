/*
 * Runs a child process with its standard output tied to a pipe and collects what it writes until a
 * newline arrives. The clock is read just before the spawn and handed back with the line, so a
 * caller can subtract it from a time the child prints. A child without a complete line is killed
 * before it is waited for.
 */
#include "FirstLineRun.h"
#include "StartupClock.h"

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::optional<FirstLineRun> runForFirstLine(const std::string& program) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: the pipe must become its standard output before the
    // two original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    // /proc/PID/stat has the kernel's start time in 10 ms clock ticks only; this timestamp right
    // before the spawn is its high-resolution equivalent.
    const long long started = startupClockNs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, a child that ended without a newline would never
    // produce an end of file here.
    close(out[1]);
    // posix_spawn returns the error number itself, which is why strerror takes it instead of
    // errno.
    if (spawned != 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(spawned));
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    pollfd wait{out[0], POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&wait, 1, 20'000) > 0) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        kill(pid, SIGKILL);
    int status = 0;
    // Reaps the child on both paths, so no zombie stays behind and the next run does not overlap
    // this one.
    waitpid(pid, &status, 0);
    if (end == std::string::npos) {
        std::fprintf(stderr, "%s: no line written\n", path.c_str());
        return std::nullopt;
    }
    return FirstLineRun{started, text.substr(0, end)};
}
