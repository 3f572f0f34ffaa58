#pragma once

#include "CatalogueContents.h"
#include "TSList.h"

#include <memory>
#include <span>

namespace catalogue {

// Turns constant tables into the tree, depth first, each list sized once to its final length.
std::unique_ptr<TSList> buildTree(std::span<const PipeTypeRow> contents);

} // namespace catalogue
