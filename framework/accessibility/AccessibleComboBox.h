#pragma once

#include "ShownText.h"

#include <QAccessibleWidget>

class QComboBox;

// A pick-only drop-down list as assistive technology sees it: its caption as name, and its current
// item as value and as a read-only text, which is where a screen reader without the selection
// interface (Qt 6.4 on AT-SPI has none) reads a list's value. The one child is the list that opens.
class AccessibleComboBox final : public QAccessibleWidget, public ShownText {
public:
    explicit AccessibleComboBox(QComboBox* box);

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    using ShownText::text;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

private:
    QString shownText() const override;
    const QWidget& textControl() const override;
    QComboBox* comboBox() const;
    // Where the current item's text is drawn, in the list's own coordinates.
    QRect textField() const;
};
