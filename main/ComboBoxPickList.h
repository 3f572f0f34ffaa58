#pragma once

#include "calculator/PickList.h"

class QComboBox;

// A QComboBox as the calculator's pick-only list. Setting the index by code emits no `activated`,
// which is the only signal the window's change handlers are bound to.
class ComboBoxPickList final : public PickList {
public:
    explicit ComboBoxPickList(QComboBox& box) : box_(box) {}

    void clear() override;
    void append(std::string_view text) override;
    int selectedIndex() const override;
    void setSelectedIndex(int index) override;

private:
    QComboBox& box_;
};
