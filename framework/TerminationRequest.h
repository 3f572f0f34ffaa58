#pragma once

class QWidget;

// While it lives, the process's request to end (SIGTERM, which a desktop session sends its programs
// at log-out, and `kill` by default) closes the window as its close button does, so that the
// message loop ends and the program with exit code 0; should the loop not take it, held inside Qt,
// the program ends two seconds later all the same, with exit code 0. Only one at a time; nothing
// where the system has no such request.
class TerminationRequest {
public:
    explicit TerminationRequest(QWidget& window);
    ~TerminationRequest();
    TerminationRequest(const TerminationRequest&) = delete;
    TerminationRequest& operator=(const TerminationRequest&) = delete;

private:
    bool installed_ = false;
};
