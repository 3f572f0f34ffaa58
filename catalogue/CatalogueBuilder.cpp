#include "CatalogueBuilder.h"

namespace catalogue {
namespace {

template <typename Row> std::unique_ptr<TSList> sizedList(std::span<const Row> rows) {
    auto list = std::make_unique<TSList>();
    list->Items.resize(rows.size());
    return list;
}

} // namespace

std::unique_ptr<TSList> buildTree(std::span<const PipeTypeRow> contents) {
    auto root = sizedList(contents);
    for (std::size_t t = 0; t < contents.size(); ++t) {
        auto& type = root->Items[t] = std::make_unique<TSListItem>();
        type->Name = contents[t].name;
        const auto diameters = contents[t].diameters;
        type->SubList = sizedList(diameters);
        for (std::size_t d = 0; d < diameters.size(); ++d) {
            auto& diameter = type->SubList->Items[d] = std::make_unique<TSListItem>();
            diameter->Name = diameters[d].name;
            const auto walls = diameters[d].wallThicknesses;
            diameter->SubList = sizedList(walls);
            for (std::size_t w = 0; w < walls.size(); ++w) {
                auto& wall = diameter->SubList->Items[w] = std::make_unique<TSListItem>();
                wall->Name = walls[w].name;
                wall->Value = walls[w].massPerMetre;
            }
        }
    }
    return root;
}

} // namespace catalogue
