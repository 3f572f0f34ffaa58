#pragma once

#include "PickList.h"
#include "TSList.h"
#include "TextBox.h"

// The three lists walk the catalogue tree: each shows the children of the entry selected above it.
// A change at any level selects the first item of every list below, sets the mass per metre anew
// and writes "0" into both boxes.
class SelectionCascade {
public:
    struct Controls {
        PickList& types;
        PickList& diameters;
        PickList& thicknesses;
        TextBox& length;
        TextBox& weight;
    };

    SelectionCascade(Controls controls, double& massPerMetre) : c_(controls), massPerMetre_(massPerMetre) {}

    void fillTypeList(const TSList& catalogue);
    void typeChanged(const TSList& catalogue);
    void diameterChanged(const TSList& catalogue);
    void thicknessChanged(const TSList& catalogue);

private:
    Controls c_;
    double& massPerMetre_;
};
