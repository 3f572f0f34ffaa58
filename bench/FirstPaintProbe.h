#pragma once

class QWidget;

// When the window's first paint has been processed, writes one line to standard output, the
// start-up clock's time in nanoseconds (StartupClock.h) and the peak resident memory in kB (Linux's
// VmHWM, Windows' peak working set), and ends the process at once.
void reportAtFirstPaint(QWidget& window);

// Installs the probe, then shows the window centred on the desktop and runs the event loop, as the
// calculator's application object does.
int showCentredAndReport(QWidget& window);
