#include "WindowFold.h"

#include "AccessibleStateChange.h"
#include "Announcement.h"
#include "WindowGeometry.h"

#include <QEvent>
#include <QWidget>

#include <utility>

void WindowFold::bind(QWidget& window, QWidget& toggle, Messages messages) {
    // The toggle works with outer heights: the window's frame is followed from the start, not only
    // from the first toggle.
    followFrame(window);
    new WindowFold(window, toggle, std::move(messages));
}

const WindowFold* WindowFold::foldedBy(const QWidget& control) {
    const QWidget* window = control.window();
    for (const WindowFold* fold : window->findChildren<WindowFold*>(QString(), Qt::FindDirectChildrenOnly))
        if (&fold->toggle_ == &control)
            return fold;
    return nullptr;
}

WindowFold::WindowFold(QWidget& window, QWidget& toggle, Messages messages)
    : QObject(&window), window_(window), toggle_(toggle), messages_(std::move(messages)) {
    window.installEventFilter(this);
    update();
}

bool WindowFold::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        update();
    return false;
}

void WindowFold::update() {
    const bool wasExpanded = expanded();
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
    if (expanded() == wasExpanded)
        return;
    tellExpandedChange(toggle_);
    // A screen reader speaks a change of the state only where the focus is, and the focus is
    // seldom on the toggle.
    if (!toggle_.hasFocus())
        Announcement::of(window_).announce(expanded() ? messages_.expanded : messages_.collapsed);
}
