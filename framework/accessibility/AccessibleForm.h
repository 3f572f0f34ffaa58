#pragma once

#include <QAccessibleWidget>

class QWidget;

// A form as assistive technology sees it: a window named by its caption. Its children are its
// controls, less the decoration (pictures and shapes without a name that do nothing, which a screen
// reader is to skip), and its announcement where that is a notification.
class AccessibleForm final : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form);

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QObjectList children() const;
};
