#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace numbertext {

namespace {

// Every double and every midpoint between two neighbouring doubles has at most 767 significant
// decimal digits. Cutting a longer digit string after this many digits and putting one non-zero
// digit in place of a non-zero tail leaves the text strictly inside the same gap between two such
// points as the full text, so the rounded double is the same, and the work stays bounded however
// long the text is.
constexpr std::size_t kKeptDigits = 800;

// Larger exponents only matter as "far too large" or "far too small".
constexpr std::int64_t kExponentClamp = 9999;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> read(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < size ? text[k] : '\0'; };

    while (at(i) == ' ')
        ++i;

    bool negative = false;
    if (at(i) == '+' || at(i) == '-') {
        negative = at(i) == '-';
        ++i;
    }

    // The mantissa's significant digits S (no leading zeros); its value is 0.S times 10^pointShift.
    char mantissa[kKeptDigits + 2];
    std::size_t kept = 0;
    bool sticky = false;
    std::int64_t pointShift = 0;
    bool seenMantissa = false;
    auto takeDigit = [&](char c, bool integerPart) {
        if (kept == 0 && c == '0') {
            if (!integerPart)
                --pointShift;
            return;
        }
        if (kept < kKeptDigits)
            mantissa[kept++] = c;
        else if (c != '0')
            sticky = true;
        if (integerPart)
            ++pointShift;
    };

    for (; isDigit(at(i)); ++i) {
        takeDigit(at(i), true);
        seenMantissa = true;
    }
    if (at(i) == ',') {
        seenMantissa = true;
        for (++i; isDigit(at(i)); ++i)
            takeDigit(at(i), false);
    }
    if (!seenMantissa)
        return std::nullopt;

    std::int64_t exponent = 0;
    if (at(i) == 'E' || at(i) == 'e') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == '+' || at(i) == '-') {
            negativeExponent = at(i) == '-';
            ++i;
        }
        // The digit that brings the exponent to 500 or more is the last one taken.
        for (; isDigit(at(i)) && exponent < 500; ++i)
            exponent = exponent * 10 + (at(i) - '0');
        if (isDigit(at(i)))
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }

    while (at(i) == ' ')
        ++i;
    if (i != size)
        return std::nullopt;

    if (kept == 0)
        return 0.0;
    if (sticky)
        mantissa[kept++] = '1';

    const std::int64_t decimalExponent = std::clamp(pointShift + exponent, -kExponentClamp, kExponentClamp);

    // from_chars does the correctly rounded conversion; it wants "." and knows nothing of our grammar.
    char buffer[kKeptDigits + 16];
    char* out = buffer;
    *out++ = '0';
    *out++ = '.';
    out = std::copy(mantissa, mantissa + kept, out);
    *out++ = 'e';
    out = std::to_chars(out, buffer + sizeof buffer, decimalExponent).ptr;

    double value = 0.0;
    const auto [end, error] = std::from_chars(buffer, out, value);
    if (error == std::errc::result_out_of_range) {
        // Reported both for overflow and for underflow to zero; 0.S x 10^x tells them apart.
        if (decimalExponent > 0)
            return std::nullopt;
        return 0.0;
    }
    if (error != std::errc() || end != out || std::isinf(value))
        return std::nullopt;
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

std::string write(double value) {
    static const std::string zero = "0,00";
    // Infinity and NaN are never computed by the program; they are written as zero.
    if (value == 0.0 || !std::isfinite(value))
        return zero;

    // 18 significant digits, correctly rounded: "d.ddddddddddddddddde+XX".
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17)
            .ptr;
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 17);
    const char* mark = std::find(static_cast<const char*>(buffer), end, 'e');
    const char* exponentText = mark + 1;
    if (*exponentText == '+')
        ++exponentText;
    int e = 0;
    std::from_chars(exponentText, end, e);
    ++e; // the magnitude is 0.d1d2...d18 times 10^e

    const int n = std::min(e + 2, 7);
    if (n < 0)
        return zero;
    const auto count = static_cast<std::size_t>(n);
    std::string kept = digits.substr(0, count);
    // Half away from zero on the 18-digit expansion, not on the exact binary value.
    if (digits[count] >= '5') {
        std::size_t k = count;
        while (k > 0 && kept[k - 1] == '9')
            kept[--k] = '0';
        if (k == 0) {
            kept = "1";
            ++e;
        } else {
            ++kept[k - 1];
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    if (kept.empty())
        return zero;

    std::string text = value < 0 ? "-" : "";
    if (e > 7) {
        text += kept[0];
        if (kept.size() > 1) {
            text += ',';
            text.append(kept, 1);
        }
        text += 'E';
        if (e - 1 < 10)
            text += '0';
        text += std::to_string(e - 1);
        return text;
    }

    // Digit k counts from d1; positions before d1 and after the kept digits are zeros.
    auto digitAt = [&](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < kept.size() ? kept[static_cast<std::size_t>(k)] : '0';
    };
    if (e <= 0)
        text += '0';
    for (int k = 0; k < e; ++k)
        text += digitAt(k);
    text += ',';
    text += digitAt(e);
    text += digitAt(e + 1);
    return text;
}

} // namespace numbertext
