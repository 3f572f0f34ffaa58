#pragma once

class QWidget;

// A window's outer height: caption bar and frame included, as the window manager draws them.
int outerHeight(const QWidget& window);

// Sets the outer height, keeping left, top and width; only the bottom edge moves.
void setOuterHeight(QWidget& window, int height);
