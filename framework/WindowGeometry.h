#pragma once

class QWidget;

// A window's outer height: caption bar and frame included, as the window manager draws them, or on
// Wayland Qt itself.
int outerHeight(const QWidget& window);

// Sets the outer height, keeping left, top and width; only the bottom edge moves. The height holds
// when the frame changes later: the client area gives way.
void setOuterHeight(QWidget& window, int height);

// From now on `window` takes in its frame whenever Qt learns it, also when that comes with no move
// or resize of the window: Qt 6.10 on Wayland makes the decoration it draws only after the window
// is shown, and the window's frameGeometry() would keep a frame of 0 until it is next resized.
void followFrame(QWidget& window);
