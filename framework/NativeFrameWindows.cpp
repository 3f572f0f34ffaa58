#include "NativeFrame.h"

#include "WindowsApi.h"

#include <QWindow>

namespace nativeframe {

// Qt's own figure leaves out the borders that Windows 10 and later keep invisible, and so under
// Wine, whose borders all show, it has no sides or bottom at all.
std::optional<QMargins> frame(const QWindow& window) {
    const auto id = reinterpret_cast<HWND>(window.winId());
    RECT outer, client;
    POINT origin{0, 0};
    if (!GetWindowRect(id, &outer) || !GetClientRect(id, &client) || !ClientToScreen(id, &origin))
        return std::nullopt;
    return QMargins(int(origin.x - outer.left), int(origin.y - outer.top),
                    int(outer.right - origin.x - client.right), int(outer.bottom - origin.y - client.bottom));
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

void resize(const QWindow& window, QSize size) {
    if (const std::optional<QMargins> margins = frame(window))
        SetWindowPos(reinterpret_cast<HWND>(window.winId()), nullptr, 0, 0,
                     size.width() + margins->left() + margins->right(),
                     size.height() + margins->top() + margins->bottom(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

int onSizeStep(int height, qreal) {
    return height;
}

} // namespace nativeframe
