#include "WindowPlacement.h"

#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include "WindowsApi.h"
#endif

namespace {

#ifdef Q_OS_WIN
// Places the window by the frame that shows and the work area of its monitor, in the screen's
// pixels: Qt's frame misses borders that the window has (see NativeFrameWindows.cpp), and Qt's
// layout pixels would round the place at a scale other than 1. The system places the window's
// whole rectangle, the borders that do not show included.
void placeByFrame(const QWidget& window) {
    const auto id = reinterpret_cast<HWND>(window.winId());
    RECT outer;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(id, &outer) ||
        !GetMonitorInfoW(MonitorFromWindow(id, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const QRect shown = shownRect(id);
    const QPoint place =
        initialFramePosition(shown, rectOf(monitor.rcWork)) - (shown.topLeft() - rectOf(outer).topLeft());
    SetWindowPos(id, nullptr, place.x(), place.y(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}
#else
// Places the window by the frame that the window manager has drawn.
void placeByFrame(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (const QScreen* screen = handle ? handle->screen() : nullptr)
        handle->setFramePosition(initialFramePosition(handle->frameGeometry(), screen->availableGeometry()));
}
#endif

} // namespace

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
    whenFramed(window, [&window] { placeByFrame(window); });
}
