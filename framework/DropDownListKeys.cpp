#include "DropDownListKeys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

void DropDownListKeys::install(QComboBox& list) {
    if (list.findChild<DropDownListKeys*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new DropDownListKeys(list);
}

DropDownListKeys::DropDownListKeys(QComboBox& list) : QObject(&list), list_(list) {
    list.installEventFilter(this);
}

bool DropDownListKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &list_ || event->type() != QEvent::KeyPress || list_.isEditable())
        return false;
    auto* press = static_cast<QKeyEvent*>(event);
    if ((press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (press->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Qt's own Up and Down, which skip what cannot be picked and make the move a pick.
        QKeyEvent step(QEvent::KeyPress, press->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
                       press->modifiers(), QString(), press->isAutoRepeat());
        QCoreApplication::sendEvent(&list_, &step);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int page = std::max(1, std::min(list_.maxVisibleItems(), list_.count()) - 1);
        const int from = list_.currentIndex();
        const int to = std::clamp(from + (press->key() == Qt::Key_PageUp ? -page : page), 0,
                                  std::max(0, list_.count() - 1));
        if (list_.count() > 0 && to != from) {
            list_.setCurrentIndex(to);
            emit list_.activated(to);
            emit list_.textActivated(list_.itemText(to));
        }
        return true;
    }
    default:
        return false;
    }
}
