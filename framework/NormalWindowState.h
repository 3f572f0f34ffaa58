#pragma once

class QWidget;

// A window of fixed size keeps its normal state. Qt's own Wayland decoration shows a maximise
// button on every window and, from Qt 6.8, lets the compositor's maximised size override the fixed
// one; the window goes back to normal as soon as it is asked to maximise.
void keepNormalWindowState(QWidget& window);
