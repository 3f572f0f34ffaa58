#pragma once

#include <memory>
#include <string>
#include <vector>

struct TSList;

// One entry of the catalogue tree: a pipe type, an outer diameter or a wall thickness.
struct TSListItem {
    double Value = 0.0;              // kg per metre; wall-thickness entries only
    std::string Name;                // display text, shown exactly as stored
    std::unique_ptr<TSList> SubList; // children; type and diameter entries only
};

// An ordered list of entries; an entry's position is its identity.
struct TSList {
    std::vector<std::unique_ptr<TSListItem>> Items;
};
