#include "PressAction.h"

#include <QWidget>

#include <utility>

void PressAction::set(QWidget& control, std::function<void()> press) {
    delete control.findChild<PressAction*>(QString(), Qt::FindDirectChildrenOnly);
    new PressAction(control, std::move(press));
}

const PressAction* PressAction::of(const QWidget& control) {
    return control.findChild<PressAction*>(QString(), Qt::FindDirectChildrenOnly);
}

PressAction::PressAction(QWidget& control, std::function<void()> press)
    : QObject(&control), press_(std::move(press)) {}
