#include "SelectionCascade.h"

namespace {

void fill(PickList& list, const TSList& entries) {
    for (const TSListItem& entry : entries.Items)
        list.append(entry.Name);
}

// The entry that a list's selection stands for; null when nothing is selected.
const TSListItem* selected(const TSList* entries, const PickList& list) {
    const int index = list.selectedIndex();
    if (entries == nullptr || index < 0 || static_cast<std::size_t>(index) >= entries->Items.size())
        return nullptr;
    return &entries->Items[static_cast<std::size_t>(index)];
}

} // namespace

const TSListItem* SelectionCascade::selectedDiameter() const {
    const TSListItem* type = selected(&catalogue_, c_.types);
    return type ? selected(type->SubList, c_.diameters) : nullptr;
}

void SelectionCascade::fillTypeList() {
    fill(c_.types, catalogue_);
    c_.types.setSelectedIndex(0);
    typeChanged();
}

void SelectionCascade::typeChanged() {
    c_.diameters.clear();
    const TSListItem* type = selected(&catalogue_, c_.types);
    if (type == nullptr || type->SubList == nullptr || type->SubList->Items.empty()) {
        c_.thicknesses.clear();
        return;
    }
    fill(c_.diameters, *type->SubList);
    c_.diameters.setSelectedIndex(0);
    diameterChanged();
}

void SelectionCascade::diameterChanged() {
    c_.thicknesses.clear();
    const TSListItem* diameter = selectedDiameter();
    if (diameter == nullptr || diameter->SubList == nullptr || diameter->SubList->Items.empty())
        return;
    fill(c_.thicknesses, *diameter->SubList);
    c_.thicknesses.setSelectedIndex(0);
    thicknessChanged();
}

void SelectionCascade::thicknessChanged() {
    const TSListItem* diameter = selectedDiameter();
    const TSListItem* wall = diameter ? selected(diameter->SubList, c_.thicknesses) : nullptr;
    if (wall == nullptr)
        return;
    massPerMetre_ = wall->Value;
    c_.length.setText("0");
    c_.weight.setText("0");
}
