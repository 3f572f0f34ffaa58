#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window's frame goes when it is first shown: centred on the screen's available area, but
// a frame larger than the area keeps its left and top edges, and so its caption bar, inside it.
QPoint initialFramePosition(const QRect& frame, const QRect& availableArea);

// Shows the window placed as above by the frame known before it is shown, and places it again by
// the frame that the window manager draws once it first tells it: an X11 window manager frames a
// window only once it is shown. Later moves are the user's. On Wayland the compositor places
// windows itself.
void showCentred(QWidget& window);
