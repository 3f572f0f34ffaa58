#include "AccessiblePicture.h"

#include "ExpandedState.h"
#include "PressAction.h"
#include "framework/pictures/PictureView.h"

AccessiblePicture::AccessiblePicture(PictureView* picture)
    : AccessibleClickable(picture, QAccessible::Graphic) {}

QAccessible::Role AccessiblePicture::role() const {
    return PressAction::of(*widget()) ? QAccessible::Button : QAccessible::Graphic;
}

QAccessible::State AccessiblePicture::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const ExpandedState* shown = ExpandedState::of(*widget())) {
        state.expandable = true;
        state.expanded = shown->expanded();
        state.collapsed = !shown->expanded();
    }
    return state;
}
