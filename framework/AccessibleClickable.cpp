#include "AccessibleClickable.h"

#include "ClickEvent.h"

QStringList AccessibleClickable::actionNames() const {
    return ClickEvent::isBound(*widget()) ? QStringList{pressAction()} : QStringList{};
}

void AccessibleClickable::doAction(const QString& actionName) {
    if (actionName == pressAction())
        ClickEvent::click(*widget());
}
