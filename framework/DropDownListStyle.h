#pragma once

#include <QProxyStyle>

// Drop-down lists as Windows has its pick-only lists: they open below themselves and show at most
// their maxVisibleItems rows, scrolling the rest, whatever the desktop's style would do with a long
// pick-only list; an open list follows the pointer only once it moves; a focused list shows its
// focus at once, its text in the selection colours, where Qt's styles show a focus only after the
// keys have moved it, and some not at all; a closed list takes Windows' keys (DropDownListKeys).
class DropDownListStyle final : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // A list's pop-up is made when it is first needed and polished before it first shows: the
    // filter goes on it then, and start-up makes no pop-up.
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
