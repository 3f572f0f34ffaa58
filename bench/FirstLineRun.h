#pragma once

#include <optional>
#include <string>

// One run of a program in a fresh process: the start-up clock's reading right before the process was
// started and the first line the program wrote to its standard output.
struct FirstLineRun {
    long long startedNs;
    std::string line;
};

// Starts the program with no arguments, waits up to 20 s for its first line and then for its end;
// nothing, after a message on standard error, when it could not be started or wrote no line in
// that time (it is then ended).
std::optional<FirstLineRun> runForFirstLine(const std::string& program);
