#include "WindowGeometry.h"

#include "FrameFollower.h"

#include <QWidget>

#include <utility>

int outerHeight(const QWidget& window) {
    const FrameFollower* follower = FrameFollower::find(window);
    return (follower ? follower->clientHeight() : window.height()) + frameHeight(window);
}

void setOuterHeight(QWidget& window, int height) {
    FrameFollower::of(window).holdOuterHeight(height);
}

void followFrame(QWidget& window) {
    FrameFollower::of(window);
}

void whenFramed(QWidget& window, std::function<void()> then) {
    FrameFollower::of(window).whenFramed(std::move(then));
}
