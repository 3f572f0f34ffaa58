#include "KeyPressEvent.h"

#include <QKeyEvent>

void KeyPressEvent::bind(QObject& target, Handler handler) {
    new KeyPressEvent(target, std::move(handler));
}

KeyPressEvent::KeyPressEvent(QObject& target, Handler handler)
    : QObject(&target), handler_(std::move(handler)) {
    target.installEventFilter(this);
}

bool KeyPressEvent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    char16_t key = 0;
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
        key = u'\r';
    else if (!keyEvent->text().isEmpty())
        key = keyEvent->text().front().unicode();
    else
        return false;
    handler_(watched, key);
    return key == 0;
}
