#include "WindowPlacement.h"

#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QPoint initialFramePosition(const QRect& frame, const QRect& availableArea) {
    QRect placed = frame;
    placed.moveCenter(availableArea.center());
    if (placed.width() > availableArea.width())
        placed.moveLeft(availableArea.left());
    if (placed.height() > availableArea.height())
        placed.moveTop(availableArea.top());
    return placed.topLeft();
}

void showCentred(QWidget& window) {
    if (const QScreen* screen = window.screen())
        window.move(initialFramePosition(window.frameGeometry(), screen->availableGeometry()));
    window.show();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    whenFramed(window, [&window] {
        QWindow* handle = window.windowHandle();
        if (const QScreen* screen = handle ? handle->screen() : nullptr)
            handle->setFramePosition(
                initialFramePosition(handle->frameGeometry(), screen->availableGeometry()));
    });
}
