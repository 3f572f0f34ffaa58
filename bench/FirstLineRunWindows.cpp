#include "FirstLineRun.h"
#include "StartupClock.h"

#include <windows.h>

#include <cstdio>

std::optional<FirstLineRun> runForFirstLine(const std::string& program) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return std::nullopt;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // The program's name comes from the command line, in the system's code page, and goes on so.
    std::string commandLine = '"' + program + '"';
    PROCESS_INFORMATION process{};
    const long long started = startupClockNs();
    const BOOL created = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!created) {
        std::fprintf(stderr, "%s: cannot be started (error %lu)\n", program.c_str(), GetLastError());
        CloseHandle(readEnd);
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    // The programs measured end right after their line, which the pipe keeps for the reading.
    if (WaitForSingleObject(process.hProcess, 20'000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hProcess);
    std::string text;
    char buffer[256];
    DWORD got = 0;
    while (text.find('\n') == std::string::npos && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) &&
           got > 0)
        text.append(buffer, got);
    CloseHandle(readEnd);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) {
        std::fprintf(stderr, "%s: no line written\n", program.c_str());
        return std::nullopt;
    }
    // A line ended by CR LF, as Windows programs may write it, is the same line.
    const std::size_t length = end > 0 && text[end - 1] == '\r' ? end - 1 : end;
    return FirstLineRun{started, text.substr(0, length)};
}
