#include "calculator/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// Properties of the number texts that must hold for any input; a broken one aborts, so libFuzzer
// keeps the input that broke it.
namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - i;
}

// Significant digits of a digit string: without its leading and trailing zeros.
std::size_t significantDigits(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    return digits.find_last_not_of('0') - first + 1;
}

// "-"?, then "I,dd" with I a single "0" or up to seven digits without a leading zero, or
// "d[,digits]Exx" from 1E07 up; seven significant digits at most, and never "-0,00".
bool hasProgramForm(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || !isDigit(text[0]))
        return false;

    const std::size_t mark = text.find('E');
    if (mark == std::string_view::npos) {
        const std::size_t integerDigits = digitsFrom(text, 0);
        if (integerDigits == 0 || integerDigits > 7 || (integerDigits > 1 && text[0] == '0'))
            return false;
        if (text.size() != integerDigits + 3 || text[integerDigits] != ',' ||
            digitsFrom(text, integerDigits + 1) != 2)
            return false;
        std::string digits(text.substr(0, integerDigits));
        digits += text.substr(integerDigits + 1);
        const std::size_t significant = significantDigits(digits);
        return significant <= 7 && !(negative && significant == 0);
    }

    if (text[0] == '0')
        return false;
    std::string digits(1, text[0]);
    std::size_t i = 1;
    if (text[i] == ',') {
        const std::size_t fraction = digitsFrom(text, i + 1);
        if (fraction == 0 || text[i + fraction] == '0')
            return false;
        digits += text.substr(i + 1, fraction);
        i += 1 + fraction;
    }
    if (i != mark || digits.size() > 7)
        return false;
    const std::string_view exponent = text.substr(mark + 1);
    // A double's decimal exponent has three digits at most.
    if (exponent.size() < 2 || exponent.size() > 3 || digitsFrom(exponent, 0) != exponent.size() ||
        (exponent.size() > 2 && exponent[0] == '0'))
        return false;
    int value = 0;
    for (char c : exponent)
        value = value * 10 + (c - '0');
    return value >= 7;
}

// A written text has the program's form, reads back as a finite number, and writing that number
// gives the same text again.
void checkWritten(const std::string& text) {
    require(hasProgramForm(text));
    const std::optional<double> back = numbertext::read(text);
    require(back.has_value() && std::isfinite(*back));
    require(numbertext::write(*back) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<double> value = numbertext::read(text)) {
        require(std::isfinite(*value));
        require(!(*value == 0.0 && std::signbit(*value)));
        checkWritten(numbertext::write(*value));
    }

    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value))
            checkWritten(numbertext::write(value));
    }
    return 0;
}
