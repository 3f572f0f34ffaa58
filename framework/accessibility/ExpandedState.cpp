#include "ExpandedState.h"

#include "AccessibleStateChange.h"
#include "Announcement.h"

#include <QWidget>

#include <utility>

ExpandedState& ExpandedState::attach(QWidget& control, Messages messages) {
    return *new ExpandedState(control, std::move(messages));
}

const ExpandedState* ExpandedState::of(const QWidget& control) {
    return control.findChild<ExpandedState*>(QString(), Qt::FindDirectChildrenOnly);
}

ExpandedState::ExpandedState(QWidget& control, Messages messages)
    : QObject(&control), control_(control), messages_(std::move(messages)) {}

void ExpandedState::set(bool expanded) {
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    tellExpandedChange(control_);
    // A screen reader speaks a change of the state only where the focus is, and the focus is
    // seldom on the control.
    if (!control_.hasFocus())
        Announcement::of(*control_.window()).announce(expanded ? messages_.expanded : messages_.collapsed);
}
