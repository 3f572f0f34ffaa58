#pragma once

// The Windows API without the macros that clash with standard C++ (min, max), and the API's
// rectangles as Qt's.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <dwmapi.h>

#include <QRect>

inline QRect rectOf(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// A window's rectangle as it shows. Windows 10 and later keep borders around it that do not show
// (to resize by, and for the shadow), which the window's rectangle takes in.
inline QRect shownRect(HWND window) {
    RECT rect{};
    if (SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &rect, sizeof rect)) &&
        rect.right > rect.left)
        return rectOf(rect);
    GetWindowRect(window, &rect);
    return rectOf(rect);
}
