#include "NativeFrame.h"

#include "WindowsApi.h"

#include <QWindow>

namespace nativeframe {

namespace {

// The window's client area on the screen.
std::optional<QRect> clientRect(HWND id) {
    RECT client;
    POINT origin{0, 0};
    if (!GetClientRect(id, &client) || !ClientToScreen(id, &origin))
        return std::nullopt;
    return QRect(origin.x, origin.y, client.right, client.bottom);
}

QMargins around(const QRect& inner, const QRect& outer) {
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

// The frame as it shows. Qt's own figure leaves out the borders that Windows 10 and later keep
// invisible, and so under Wine, whose borders all show, it has no sides or bottom at all.
std::optional<QMargins> frame(const QWindow& window) {
    const auto id = reinterpret_cast<HWND>(window.winId());
    if (const std::optional<QRect> client = clientRect(id))
        return around(*client, shownRect(id));
    return std::nullopt;
}

// Windows draws the frame at the screen's DPI, which is Qt's scale factor there.
bool frameScales() {
    return true;
}

bool resizesItself() {
    return true;
}

// Windows holds a window to the limits that Qt gives it, which Qt reckons with its own figure for
// the frame.
bool holdsToQtLimits() {
    return true;
}

// The system sizes the window's whole rectangle, the borders that do not show included.
void resize(const QWindow& window, QSize size) {
    const auto id = reinterpret_cast<HWND>(window.winId());
    RECT outer;
    const std::optional<QRect> client = clientRect(id);
    if (!client || !GetWindowRect(id, &outer))
        return;
    const QMargins margins = around(*client, rectOf(outer));
    SetWindowPos(id, nullptr, 0, 0, size.width() + margins.left() + margins.right(),
                 size.height() + margins.top() + margins.bottom(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

int onSizeStep(int height, qreal) {
    return height;
}

} // namespace nativeframe
