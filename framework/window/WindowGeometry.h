#pragma once

#include <functional>

class QWidget;

// A window's outer height: the client area in the layout's pixels, and the caption bar and frame in
// the pixels they are drawn in. An X11 window manager draws its frame in the screen's own pixels
// whatever Qt's scale factor, so that the frame counts as it does at a scale of 1 and the window
// shows the same part of its layout at every scale; Wayland's decoration, drawn by Qt, is in the
// layout's pixels, and so is Windows' frame, which Windows draws at the screen's DPI.
int outerHeight(const QWidget& window);

// Sets the outer height, keeping left, top and width; only the bottom edge moves. The height holds
// when the frame changes later: the client area gives way.
void setOuterHeight(QWidget& window, int height);

// From now on `window` takes in its frame whenever Qt learns it, also when that comes with no move
// or resize of the window: Qt 6.10 on Wayland makes the decoration it draws only after the window
// is shown, and the window's frameGeometry() would keep a frame of 0 until it is next resized. A
// window of fixed size keeps it in the layout's pixels when it moves to a screen of another ratio.
void followFrame(QWidget& window);

// Calls `then` once, as soon as the window's frame is known: at once where it is known already,
// else when Qt first learns it (an X11 window manager frames a window only once it is shown).
void whenFramed(QWidget& window, std::function<void()> then);
