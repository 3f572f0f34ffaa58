#pragma once

#include <QAccessibleWidget>

// A control that is used by a click and never by the keyboard (a link, a picture): while it has a
// click event, assistive technology may press it, and the press raises that event as a click does.
class AccessibleClickable : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
