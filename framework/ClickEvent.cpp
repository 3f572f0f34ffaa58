#include "ClickEvent.h"

#include "framework/accessibility/PressAction.h"

#include <QMouseEvent>
#include <QWidget>

void ClickEvent::bind(QWidget& target, Handler handler) {
    new ClickEvent(target, std::move(handler));
    PressAction::set(target, [&target] { click(target); });
}

void ClickEvent::click(QWidget& target) {
    if (auto* event = target.findChild<ClickEvent*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto handle = [event] { event->handler_(event->parent()); };
        QMetaObject::invokeMethod(event, handle, Qt::QueuedConnection);
    }
}

ClickEvent::ClickEvent(QWidget& target, Handler handler) : QObject(&target), handler_(std::move(handler)) {
    target.installEventFilter(this);
}

bool ClickEvent::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = pressed_ && mouse->button() == Qt::LeftButton &&
                           static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        pressed_ = false;
        if (click)
            handler_(watched);
        break;
    }
    default:
        break;
    }
    return false;
}
