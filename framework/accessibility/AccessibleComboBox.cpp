#include "AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

AccessibleComboBox::AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

QComboBox* AccessibleComboBox::comboBox() const {
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::shownText() const {
    return comboBox()->currentText();
}

const QWidget& AccessibleComboBox::textControl() const {
    return *comboBox();
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
}

int AccessibleComboBox::childCount() const {
    return 1;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    return child && child->object() == comboBox()->view() ? 0 : -1;
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
    // On Linux Qt names a list by its current item and leaves the caption to the "labelled by"
    // relation; a screen reader then has no name for the value. Here the caption is the name there too.
    if (t == QAccessible::Value)
        return comboBox()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleComboBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = comboBox()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList AccessibleComboBox::actionNames() const {
    return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
}

QString AccessibleComboBox::localizedActionDescription(const QString& actionName) const {
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void AccessibleComboBox::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString& actionName) const {
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QRect AccessibleComboBox::textField() const {
    QStyleOptionComboBox option;
    option.initFrom(comboBox());
    option.frame = comboBox()->hasFrame();
    option.currentText = comboBox()->currentText();
    // The style draws the item's text a pixel inside its field.
    return comboBox()
        ->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, comboBox())
        .adjusted(1, 0, -1, 0);
}

QRect AccessibleComboBox::characterRect(int offset) const {
    const QString text = comboBox()->currentText();
    if (offset < 0 || offset >= text.size())
        return {};
    const QFontMetrics metrics(comboBox()->font());
    const QRect field = textField();
    const QRect rect(field.left() + metrics.horizontalAdvance(text.left(offset)),
                     field.top() + (field.height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
    return rect.translated(comboBox()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleComboBox::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}
