#include "StartupClock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

long long startupClockNs() {
#ifdef _WIN32
    LARGE_INTEGER ticks;
    LARGE_INTEGER perSecond;
    QueryPerformanceCounter(&ticks);
    QueryPerformanceFrequency(&perSecond);
    // In two parts, so that the product does not overflow however long the machine has been up.
    const long long seconds = ticks.QuadPart / perSecond.QuadPart;
    const long long rest = ticks.QuadPart % perSecond.QuadPart;
    return seconds * 1'000'000'000LL + rest * 1'000'000'000LL / perSecond.QuadPart;
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
#endif
}
