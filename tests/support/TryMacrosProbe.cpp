// Compiled, not run, by the check that warnings still stop the build inside QTRY_COMPARE: with
// PROBE_NARROWING its expression narrows a value, which must be reported as in any other line.
#include "TryMacros.h"

static int asInt(int value) {
    return value;
}

void tryCompare() {
    long long wide = 1;
#ifdef PROBE_NARROWING
    QTRY_COMPARE(asInt(wide), 1);
#else
    QTRY_COMPARE(asInt(static_cast<int>(wide)), 1);
#endif
}
