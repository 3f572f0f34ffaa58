#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's own number texts: decimal comma, no grouping, no locale.
namespace numbertext {

// Reads a text whose only decimal separator is ",". Empty when the text is not a valid number
// text or its value is too large for a double; a value too small becomes 0 or a subnormal, and a
// negative zero reads as 0.
std::optional<double> read(std::string_view text);

// Writes at most seven significant digits and exactly two decimals, larger values in the short
// scientific form ("8,7857E07").
std::string write(double value);

} // namespace numbertext
