#include "Conversion.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace conversion {

void calculate(TextBox& length, TextBox& weight, double massPerMetre) {
    std::string lengthText = length.text();
    std::string weightText = weight.text();
    // A point is accepted as well as the comma; the boxes keep what the user typed.
    std::replace(lengthText.begin(), lengthText.end(), '.', ',');
    std::replace(weightText.begin(), weightText.end(), '.', ',');

    double metres = numbertext::read(lengthText).value_or(0.0);
    double kilograms = numbertext::read(weightText).value_or(0.0);

    // Both inputs are finite and massPerMetre is positive, so the result can overflow but never be NaN.
    if (kilograms != 0.0 && metres == 0.0) {
        metres = kilograms / massPerMetre;
        if (std::isinf(metres))
            throw FloatingPointOverflow();
    } else {
        kilograms = metres * massPerMetre;
        if (std::isinf(kilograms))
            throw FloatingPointOverflow();
    }

    length.setText(numbertext::write(metres));
    weight.setText(numbertext::write(kilograms));
}

} // namespace conversion
