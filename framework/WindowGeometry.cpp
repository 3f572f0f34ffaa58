#include "WindowGeometry.h"

#include <QWidget>

#include <algorithm>

namespace {
// Caption bar and top and bottom frame; zero until the window manager has framed the window.
int frameHeight(const QWidget& window) {
    return window.frameGeometry().height() - window.height();
}
} // namespace

int outerHeight(const QWidget& window) {
    return window.frameGeometry().height();
}

void setOuterHeight(QWidget& window, int height) {
    const int client = std::max(0, height - frameHeight(window));
    // The window has a fixed size: its limits move with it.
    window.setFixedSize(window.width(), client);
}
