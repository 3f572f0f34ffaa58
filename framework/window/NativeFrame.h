#pragma once

#include <QMargins>
#include <QSize>
#include <QtGlobal>

#include <optional>

class QWindow;

// A window's frame and size as the window system itself has them, where Qt's figures fall short:
// an X11 window manager draws its frame in the screen's own pixels, Windows' frame has borders that
// Qt's figure leaves out, and Qt sends the window's position with every new size, rounded through
// the layout's pixels, which moves the window by a screen pixel at a scale other than 1. Elsewhere
// (Wayland) nothing is known beyond Qt's figures.
namespace nativeframe {

// The frame around the client area, in the screen's pixels; none where the system has not framed
// the window, or off X11 and Windows.
std::optional<QMargins> frame(const QWindow& window);

// Whether the system draws the frame at the screen's scale, as it draws the layout (Windows), rather
// than in the screen's pixels whatever the scale (an X11 window manager).
bool frameScales();

// Whether new sizes go to the system itself (resize), not through Qt.
bool resizesItself();

// Whether the system holds the window to Qt's size limits while a new size comes.
bool holdsToQtLimits();

// Asks for a new size of the client area, in the screen's pixels; the frame's top-left stays.
void resize(const QWindow& window, QSize size);

// The height, in the layout's pixels, taken down to a size step of the system at the ratio.
int onSizeStep(int height, qreal ratio);

} // namespace nativeframe
