#include "Catalogue.h"

#include "CatalogueContents.h"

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

// True of any catalogue; the counts of this one are checked at the end of CatalogueContents.h.
static_assert(wellFormed(root, 0));

} // namespace

const TSList& tree() {
    return root;
}

} // namespace catalogue
