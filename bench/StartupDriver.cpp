// Starts each program many times, alternating, and prints the medians of the time from process
// start to the first paint and of the peak resident memory at that moment.
//
// usage: startup-driver PLATFORM RUNS NAME=PROGRAM...   (the first program is compared to the others)
#include "FirstLineRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<double> peakMiB;
};

// One fresh process; false when it did not report a first paint.
bool runOnce(Program& program, bool keep) {
    const std::optional<FirstLineRun> run = runForFirstLine(program.path);
    if (!run)
        return false;
    long long painted = 0;
    long peakKb = 0;
    if (std::sscanf(run->line.c_str(), "%lld %ld", &painted, &peakKb) != 2) {
        std::fprintf(stderr, "%s: no report of a first paint\n", program.name.c_str());
        return false;
    }
    if (keep) {
        program.milliseconds.push_back(static_cast<double>(painted - run->startedNs) / 1e6);
        program.peakMiB.push_back(static_cast<double>(peakKb) / 1024.0);
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PLATFORM RUNS NAME=PROGRAM...\n", argv[0]);
        return 2;
    }
    const std::string platform = argv[1];
    const int runs = std::atoi(argv[2]);
    std::vector<Program> programs;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || runs < 1) {
            std::fprintf(stderr, "bad argument: %s\n", argv[i]);
            return 2;
        }
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}});
    }

    // The first round only warms the page cache and the font caches; it is not counted.
    for (int round = 0; round <= runs; ++round)
        for (Program& program : programs)
            if (!runOnce(program, round > 0))
                return 1;

    std::printf("%s, %d runs each, alternating; medians\n", platform.c_str(), runs);
    std::printf("  %-22s %12s %14s\n", "program", "start-up ms", "peak RSS MiB");
    for (const Program& program : programs)
        std::printf("  %-22s %12.2f %14.2f\n", program.name.c_str(), median(program.milliseconds),
                    median(program.peakMiB));
    // The load of a shared machine drifts between rounds; the programs of one round share it, so
    // the median of the rounds' own ratios is the steadier figure beside the ratio of the medians.
    std::printf("  %-22s %12s %14s %14s\n", "ratio", "start-up", "paired rounds", "peak RSS");
    const Program& first = programs[0];
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const Program& other = programs[i];
        std::vector<double> paired;
        for (std::size_t r = 0; r < first.milliseconds.size(); ++r)
            paired.push_back(first.milliseconds[r] / other.milliseconds[r]);
        const std::string name = first.name + "/" + other.name;
        std::printf("  %-22s %12.3f %14.3f %14.3f\n", name.c_str(),
                    median(first.milliseconds) / median(other.milliseconds), median(paired),
                    median(first.peakMiB) / median(other.peakMiB));
    }
    return 0;
}
