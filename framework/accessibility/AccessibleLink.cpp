#include "AccessibleLink.h"

#include "framework/layout/LinkLabel.h"

AccessibleLink::AccessibleLink(LinkLabel* label) : AccessibleClickable(label, QAccessible::Link) {}

QString AccessibleLink::text(QAccessible::Text t) const {
    // What a sighted user reads is what a screen reader says (WCAG 2.5.3, label in name).
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const LinkLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleLink::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}
