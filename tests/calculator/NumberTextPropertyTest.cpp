#include "calculator/NumberText.h"
#include "tests/support/SameDouble.h"

#include <QTest>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

// Both directions checked against references built differently: the C library's printf and strtod
// for the digits, plain integer arithmetic and a regular expression for the program's rules.
namespace {

// Rounds the C library's 18 significant digits at a decimal place with integer arithmetic.
std::string referenceWrite(double value) {
    if (value == 0.0)
        return "0,00";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    std::uint64_t significand = 0; // the value is about significand * 10^(x - 17)
    for (const char* p = buffer; *p != 'e'; ++p)
        if (*p != '.')
            significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
    const int x = std::atoi(std::strchr(buffer, 'e') + 1);

    // Keep units of 10^place: seven significant digits, never finer than hundredths.
    const int place = std::max(-2, x - 6);
    const int dropped = place - (x - 17);
    std::uint64_t units = 0;
    if (dropped <= 18) {
        std::uint64_t unit = 1;
        for (int i = 0; i < dropped; ++i)
            unit *= 10;
        units = (significand + unit / 2) / unit;
    }
    if (units == 0)
        return "0,00";

    std::string digits = std::to_string(units);
    const int integerDigits = static_cast<int>(digits.size()) + place;
    std::string out = value < 0 ? "-" : "";
    if (integerDigits > 7) {
        digits.erase(digits.find_last_not_of('0') + 1);
        out += digits[0];
        if (digits.size() > 1)
            out += "," + digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%02d", integerDigits - 1);
        return out + exponent;
    }
    std::string hundredths = digits + std::string(static_cast<std::size_t>(place + 2), '0');
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    return out + hundredths.substr(0, hundredths.size() - 2) + "," + hundredths.substr(hundredths.size() - 2);
}

struct Expected {
    bool valid;
    double value;
};

Expected referenceRead(const std::string& text) {
    // Each run of digits is folded to one "0" first, which keeps the regular expression fast on long texts.
    std::string shape;
    std::vector<std::string> runs;
    for (char c : text) {
        if (c < '0' || c > '9') {
            shape += c;
        } else if (shape.empty() || shape.back() != '0') {
            shape += '0';
            runs.emplace_back(1, c);
        } else {
            runs.back() += c;
        }
    }
    static const std::regex grammar(R"(^ *([+-]?)(0?)(,?)(0?)(?:[eE]([+-]?)(0?))? *$)");
    std::smatch m;
    if (!std::regex_match(shape, m, grammar) || m.length(2) + m.length(3) + m.length(4) == 0)
        return {false, 0.0};
    std::size_t run = 0;
    const std::string integer = m.length(2) ? runs[run++] : "";
    const std::string fraction = m.length(4) ? runs[run++] : "";
    std::string exponent = m.length(6) ? runs[run++] : "";

    // Exponent digits stop being taken once the exponent reaches 500.
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size()));
    if (exponent.size() > 4 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) >= 500))
        return {false, 0.0};

    if (integer.empty() && fraction.empty())
        return {true, 0.0};
    std::string c = m.str(1) + integer + "." + fraction;
    if (m.length(6) != 0)
        c += "e" + m.str(5) + (exponent.empty() ? "0" : exponent);
    const double value = std::strtod(c.c_str(), nullptr);
    if (std::isinf(value))
        return {false, 0.0};
    return {true, value == 0.0 ? 0.0 : value};
}

std::vector<double> doublesToWrite() {
    std::mt19937_64 rng(20240611);
    std::vector<double> values;
    auto withNeighbours = [&](double v) {
        for (double w : {std::nextafter(v, 0.0), v, std::nextafter(v, HUGE_VAL)})
            if (std::isfinite(w)) {
                values.push_back(w);
                values.push_back(-w);
            }
    };
    auto parsed = [](const char* text) { return std::strtod(text, nullptr); };
    char text[64];

    // Random bit patterns with binary exponents from 2^-14 (about 6e-5) up to the largest.
    std::uniform_int_distribution<std::uint64_t> exponent(1023 - 14, 2046);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = (rng() >> 63 << 63) | (exponent(rng) << 52) | (rng() >> 12);
        values.push_back(std::bit_cast<double>(bits));
    }
    // Near ties of the last decimal, both of hundredths and of the seventh significant digit.
    for (int i = 0; i < 30000; ++i) {
        const auto magnitude = static_cast<int>(rng() % 8);
        const std::uint64_t whole = rng() % static_cast<std::uint64_t>(std::pow(10.0, magnitude));
        std::snprintf(text, sizeof text, "%llu.%02llu5", static_cast<unsigned long long>(whole),
                      static_cast<unsigned long long>(rng() % 100));
        withNeighbours(parsed(text));
        std::snprintf(text, sizeof text, "%07llu5e%d",
                      static_cast<unsigned long long>(1000000 + rng() % 9000000),
                      static_cast<int>(rng() % 310) - 12);
        withNeighbours(parsed(text));
    }
    // Powers of ten and the values that round up to them.
    for (int p = -5; p <= 308; ++p) {
        for (const char* format : {"1e%d", "9.9999995e%d", "9.99999949e%d", "9.995e%d"}) {
            std::snprintf(text, sizeof text, format, p);
            withNeighbours(parsed(text));
        }
    }
    return values;
}

std::string randomDigits(std::mt19937_64& rng, std::size_t count, bool mostlyZeros) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += mostlyZeros && rng() % 5 != 0 ? '0' : static_cast<char>('0' + rng() % 10);
    return digits;
}

std::size_t randomLength(std::mt19937_64& rng) {
    const auto r = rng() % 100;
    if (r < 10)
        return 0;
    if (r < 80)
        return 1 + rng() % 8;
    if (r < 97)
        return 9 + rng() % 20;
    return 300 + rng() % 600;
}

std::string textToRead(std::mt19937_64& rng) {
    auto chance = [&](unsigned percent) { return rng() % 100 < percent; };
    std::string text(chance(70) ? 0 : 1 + rng() % 2, ' ');
    if (chance(30))
        text += chance(50) ? '-' : '+';
    text += randomDigits(rng, randomLength(rng), chance(20));
    if (chance(60))
        text += ',' + randomDigits(rng, randomLength(rng), chance(20));
    if (chance(50)) {
        text += chance(50) ? 'e' : 'E';
        if (chance(50))
            text += chance(50) ? '-' : '+';
        if (chance(90)) {
            text += std::string(chance(20) ? rng() % 3 : 0, '0');
            const auto r = rng() % 10;
            const auto exponent = r < 3   ? rng() % 31
                                  : r < 6 ? 280 + rng() % 51
                                  : r < 8 ? rng() % 1000
                                          : rng() % 10000;
            text += std::to_string(exponent);
        }
    }
    text += std::string(chance(70) ? 0 : 1 + rng() % 2, ' ');

    if (chance(15)) {
        static const char* const strays[] = {" ", "\t", ",", ".", "+",        "-",       "e",
                                             "E", "x",  "0", "7", "\xD0\xB5", "\xC2\xA0"};
        const char* stray = strays[rng() % std::size(strays)];
        const std::size_t at = rng() % (text.size() + 1);
        if (chance(50) && at < text.size())
            text.replace(at, 1, stray);
        else
            text.insert(at, stray);
    }
    return text;
}

QByteArray shortened(const std::string& text) {
    return QByteArray::fromStdString(text.size() > 120 ? text.substr(0, 120) + "..." : text);
}

} // namespace

class NumberTextPropertyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { std::setlocale(LC_ALL, "C"); }
    void writingAgreesWithPrintfDigits();
    void readingAgreesWithStrtod();
};

void NumberTextPropertyTest::writingAgreesWithPrintfDigits() {
    const auto values = doublesToWrite();
    for (double value : values) {
        const std::string got = numbertext::write(value);
        const std::string expected = referenceWrite(value);
        if (got != expected)
            QFAIL(QByteArray::number(value, 'g', 17) + ": " + QByteArray::fromStdString(got) +
                  " instead of " + QByteArray::fromStdString(expected));
    }
}

void NumberTextPropertyTest::readingAgreesWithStrtod() {
    std::mt19937_64 rng(7);
    int valid = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string text = textToRead(rng);
        const Expected expected = referenceRead(text);
        const auto got = numbertext::read(text);
        if (got.has_value() != expected.valid)
            QFAIL("\"" + shortened(text) + "\": validity " + (got ? "true" : "false"));
        if (expected.valid && !same(*got, expected.value))
            QFAIL("\"" + shortened(text) + "\": " + QByteArray::number(*got, 'g', 17) + " instead of " +
                  QByteArray::number(expected.value, 'g', 17));
        valid += expected.valid;
    }
    // The generator must exercise both sides of the grammar.
    QVERIFY(valid > 30000 && valid < 90000);
}

QTEST_APPLESS_MAIN(NumberTextPropertyTest)
#include "NumberTextPropertyTest.moc"
