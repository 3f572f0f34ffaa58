#include "Catalogue.h"

#include "CatalogueContents.h"

#include <cstddef>

namespace catalogue {
namespace {

using contents::root;

// What the cascade relies on and never checks: every type and diameter has children, every wall
// thickness a positive mass and none, and every entry a name.
constexpr bool wellFormed(const TSList& list, int level) {
    if (list.Items.empty())
        return false;
    for (const TSListItem& item : list.Items) {
        if (item.Name.empty())
            return false;
        const bool fits = level < 2 ? item.SubList != nullptr && wellFormed(*item.SubList, level + 1)
                                    : item.SubList == nullptr && item.Value > 0.0;
        if (!fits)
            return false;
    }
    return true;
}

constexpr std::size_t diametersOf(std::size_t type) {
    return root.Items[type].SubList->Items.size();
}

constexpr std::size_t wallsOf(std::size_t type) {
    std::size_t walls = 0;
    for (const TSListItem& diameter : root.Items[type].SubList->Items)
        walls += diameter.SubList->Items.size();
    return walls;
}

static_assert(wellFormed(root, 0));
static_assert(root.Items.size() == 2);
static_assert(diametersOf(0) == 70 && diametersOf(1) == 45);
static_assert(wallsOf(0) == 1793 && wallsOf(1) == 824);

} // namespace

const TSList& tree() {
    return root;
}

} // namespace catalogue
