#pragma once

// The clock that the start-up driver reads right before it starts a program and the program reads
// at its first paint: monotonic, shared by all the machine's processes, in nanoseconds.
long long startupClockNs();
