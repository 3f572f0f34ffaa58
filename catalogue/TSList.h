#pragma once

#include <span>
#include <string_view>

struct TSList;

// One entry of the catalogue tree: a pipe type, an outer diameter or a wall thickness. The whole tree
// is constant data, so an entry refers to its children and never owns them.
struct TSListItem {
    double Value = 0.0;              // kg per metre; wall-thickness entries only
    std::string_view Name;           // display text, shown exactly as stored
    const TSList* SubList = nullptr; // children; type and diameter entries only
};

// An ordered list of entries; an entry's position is its identity.
struct TSList {
    std::span<const TSListItem> Items;
};
