#include "WindowFold.h"

#include "WindowGeometry.h"

#include <QEvent>
#include <QWidget>

#include <utility>

void WindowFold::bind(QWidget& window, QWidget& toggle, Messages messages) {
    // The toggle works with outer heights: the window's frame is followed from the start, not only
    // from the first toggle.
    followFrame(window);
    new WindowFold(window, ExpandedState::attach(toggle, std::move(messages)));
}

WindowFold::WindowFold(QWidget& window, ExpandedState& state)
    : QObject(&window), window_(window), state_(state) {
    window.installEventFilter(this);
    update();
}

bool WindowFold::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        update();
    return false;
}

void WindowFold::update() {
    for (QWidget* child : window_.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const bool cutOff = !window_.rect().contains(child->geometry());
        if (cutOff && child->isVisibleTo(&window_)) {
            child->hide();
            hidden_.append(child);
        } else if (!cutOff && hidden_.removeOne(child)) {
            child->show();
        }
    }
    state_.set(hidden_.isEmpty());
}
