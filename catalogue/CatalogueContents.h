#pragma once

#include <span>

// The built-in catalogue as constant tables, in display order.
namespace catalogue {

struct WallThicknessRow {
    const char* name;
    double massPerMetre;
};

struct DiameterRow {
    const char* name;
    std::span<const WallThicknessRow> wallThicknesses;
};

struct PipeTypeRow {
    const char* name;
    std::span<const DiameterRow> diameters;
};

// Both pipe types: "Трубы толстостенные", then "Трубы котельные".
std::span<const PipeTypeRow> pipeTypes();

} // namespace catalogue
