#pragma once

#include "PointerAtRestFilter.h"

#include <QComboBox>
#include <QProxyStyle>

// Drop-down lists open below themselves and show at most their maxVisibleItems rows, scrolling the
// rest, whatever the desktop's style would do with a long pick-only list; an open list follows the
// pointer only once it moves.
class DropDownListStyle final : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // A list's pop-up is made when it is first needed and polished before it first shows: the
    // filter goes on it then, and start-up makes no pop-up.
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (widget->isWindow())
            if (auto* list = qobject_cast<QComboBox*>(widget->parentWidget()))
                PointerAtRestFilter::install(*list);
    }
    using QProxyStyle::polish;
};
