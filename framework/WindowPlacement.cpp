#include "WindowPlacement.h"

QPoint initialFramePosition(const QRect& frame, const QRect& availableArea) {
    QRect placed = frame;
    placed.moveCenter(availableArea.center());
    if (placed.width() > availableArea.width())
        placed.moveLeft(availableArea.left());
    if (placed.height() > availableArea.height())
        placed.moveTop(availableArea.top());
    return placed.topLeft();
}
