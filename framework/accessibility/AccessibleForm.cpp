#include "AccessibleForm.h"

#include "Announcement.h"
#include "PressAction.h"
#include "framework/pictures/PictureView.h"

#include <QFrame>

namespace {

bool isDecoration(const QWidget& control) {
    const bool pictureOrShape =
        qobject_cast<const PictureView*>(&control) || control.metaObject() == &QFrame::staticMetaObject;
    return pictureOrShape && control.accessibleName().isEmpty() && !PressAction::of(control);
}

} // namespace

AccessibleForm::AccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

QObjectList AccessibleForm::children() const {
    QObjectList children;
    for (QObject* child : widget()->children()) {
        if (auto* control = qobject_cast<QWidget*>(child)) {
            if (!control->isWindow() && !isDecoration(*control))
                children.append(control);
        } else if (qobject_cast<Announcement*>(child) && Announcement::isNotification()) {
            children.append(child);
        }
    }
    return children;
}

QAccessibleInterface* AccessibleForm::child(int index) const {
    const QObjectList all = children();
    return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
}

int AccessibleForm::childCount() const {
    return static_cast<int>(children().size());
}

int AccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    return child ? static_cast<int>(children().indexOf(child->object())) : -1;
}
