#pragma once

#include "TextBox.h"

#include <stdexcept>

namespace conversion {

// Raised when a product or quotient is too large for a double.
class FloatingPointOverflow : public std::overflow_error {
public:
    FloatingPointOverflow() : std::overflow_error("Floating point overflow") {}
};

// Converts a length in metres to a mass in kilograms or back and writes both boxes in the program's
// number format. A non-zero length always wins. Throws FloatingPointOverflow before writing anything.
void calculate(TextBox& length, TextBox& weight, double massPerMetre);

} // namespace conversion
