#pragma once

#include "PickList.h"
#include "TextBox.h"
#include "catalogue/TSList.h"

// The three lists walk the catalogue tree: each shows the children of the entry selected above it.
// A change at any level selects the first item of every list below, sets the mass per metre anew
// and writes "0" into both boxes. The mass per metre is the cascade's own: 0 until a wall is
// selected.
class SelectionCascade {
public:
    struct Controls {
        PickList& types;
        PickList& diameters;
        PickList& thicknesses;
        TextBox& length;
        TextBox& weight;
    };

    SelectionCascade(Controls controls, const TSList& catalogue) : c_(controls), catalogue_(catalogue) {}

    void fillTypeList();
    void typeChanged();
    void diameterChanged();
    void thicknessChanged();

    // The mass in kilograms of one metre of the selected size.
    double massPerMetre() const { return massPerMetre_; }

private:
    const TSListItem* selectedDiameter() const;

    Controls c_;
    const TSList& catalogue_;
    double massPerMetre_ = 0.0;
};
