#include "AccessiblePicture.h"

#include "ClickEvent.h"
#include "PictureView.h"
#include "WindowFold.h"

AccessiblePicture::AccessiblePicture(PictureView* picture)
    : AccessibleClickable(picture, QAccessible::Graphic) {}

QAccessible::Role AccessiblePicture::role() const {
    return ClickEvent::isBound(*widget()) ? QAccessible::Button : QAccessible::Graphic;
}

QAccessible::State AccessiblePicture::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const WindowFold* fold = WindowFold::foldedBy(*widget())) {
        state.expandable = true;
        state.expanded = fold->expanded();
        state.collapsed = !fold->expanded();
    }
    return state;
}
