#pragma once

#include "TSList.h"

namespace catalogue {

// The root of the built-in catalogue: both pipe types, "Трубы толстостенные", then "Трубы котельные".
// Constant data, complete before the program runs and the same for its whole life.
const TSList& tree();

} // namespace catalogue
