#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame goes when it is first shown: centred on the screen's available area, but
// a frame larger than the area keeps its left and top edges, and so its caption bar, inside it.
QPoint initialFramePosition(const QRect& frame, const QRect& availableArea);
