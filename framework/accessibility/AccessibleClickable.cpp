#include "AccessibleClickable.h"

#include "PressAction.h"

QStringList AccessibleClickable::actionNames() const {
    return PressAction::of(*widget()) ? QStringList{pressAction()} : QStringList{};
}

void AccessibleClickable::doAction(const QString& actionName) {
    if (const PressAction* action = PressAction::of(*widget()); action && actionName == pressAction())
        action->press();
}
