#include "DropDownListStyle.h"

#include "DropDownListKeys.h"
#include "PointerAtRestFilter.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>

int DropDownListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void DropDownListStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (element != CE_ComboBoxLabel || list == nullptr || list->editable || !(list->state & State_HasFocus) ||
        (list->state & State_On)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The field behind the text in the selection colour, the text in the selected text's.
    QStyleOptionComboBox selected(*list);
    const QColor text = list->palette.color(QPalette::HighlightedText);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        selected.palette.setColor(role, text);
    painter->save();
    painter->fillRect(subControlRect(CC_ComboBox, list, SC_ComboBoxEditField, widget).adjusted(1, 1, -1, -1),
                      list->palette.brush(QPalette::Highlight));
    painter->setPen(text);
    QProxyStyle::drawControl(element, &selected, painter, widget);
    painter->restore();
}

void DropDownListStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* list = qobject_cast<QComboBox*>(widget))
        DropDownListKeys::install(*list);
    else if (widget->isWindow())
        if (auto* parentList = qobject_cast<QComboBox*>(widget->parentWidget()))
            PointerAtRestFilter::install(*parentList);
}
