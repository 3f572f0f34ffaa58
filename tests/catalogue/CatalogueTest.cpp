// The built-in catalogue: the invariants and counts of the tree, every
// mass per metre that the tables lists, and every other mass against the tables' rule.
//
// The tables below are transcribed from the tables on their own, not read from the generator's input
// (tools/catalogue/catalogue-input.txt), so that a slip in one of the two shows up against the other. The
// rule is computed here by other means than the generator's: exact integers for the boiler pipes, long double
// for the thick-walled ones.
#include "catalogue/Catalogue.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr int kThick = 0;
constexpr int kBoiler = 1;
const char* const kTypeNames[] = {"Трубы толстостенные", "Трубы котельные"};

// ---------------------------------------------------------------------------------------------------------
// Transcribed from the tables

// Every mass per metre that the supplier's tables list. `rule` is the tables' own column "theoretical mass
// rounded" / "m rounded to 0.01" and `factor` its column f, where the row comes from a departure table.
struct Listed {
    int type;
    const char* diameter;
    const char* wall;
    double mass;
    const char* source;
    double rule = 0;
    double factor = 0;
};

const Listed kListedValues[] = {
    // kThick-walled pipes, values of three whole diameters.
    {kThick, "20", "4", 1.58, "table"},
    {kThick, "20", "3.5", 1.42, "table"},
    {kThick, "20", "3.2", 1.33, "table"},
    {kThick, "20", "3", 1.26, "table"},
    {kThick, "20", "2.8", 1.19, "table"},
    {kThick, "20", "2.6", 1.12, "table"},
    {kThick, "20", "2.5", 1.08, "table"},
    {kThick, "57", "13", 14.11, "table"},
    {kThick, "57", "12", 13.32, "table"},
    {kThick, "57", "11", 12.48, "table"},
    {kThick, "57", "10", 11.59, "table"},
    {kThick, "57", "9.5", 11.13, "table"},
    {kThick, "57", "9", 10.65, "table"},
    {kThick, "57", "8.5", 10.17, "table"},
    {kThick, "57", "8", 9.67, "table"},
    {kThick, "57", "7.5", 9.16, "table"},
    {kThick, "57", "7", 8.63, "table"},
    {kThick, "57", "6.5", 8.1, "table"},
    {kThick, "57", "6", 7.55, "table"},
    {kThick, "57", "5.5", 6.99, "table"},
    {kThick, "57", "5", 6.41, "table"},
    {kThick, "57", "4.5", 5.83, "table"},
    {kThick, "57", "4", 5.23, "table"},
    {kThick, "57", "3.5", 4.62, "table"},
    {kThick, "57", "3.2", 4.25, "table"},
    {kThick, "57", "3", 4.0, "table"},
    {kThick, "550", "75", 878.57, "table"},
    {kThick, "550", "70", 828.63, "table"},
    {kThick, "550", "65", 777.45, "table"},
    {kThick, "550", "63", 756.64, "table"},
    {kThick, "550", "60", 725.05, "table"},
    {kThick, "550", "56", 682.24, "table"},
    {kThick, "550", "50", 616.54, "table"},
    {kThick, "550", "48", 594.24, "table"},
    {kThick, "550", "45", 560.43, "table"},
    {kThick, "550", "42", 526.18, "table"},
    {kThick, "550", "40", 503.09, "table"},
    {kThick, "550", "38", 479.81, "table"},
    {kThick, "550", "36", 456.34, "table"},
    {kThick, "550", "35", 444.52, "table"},
    {kThick, "550", "34", 432.66, "table"},
    {kThick, "550", "32", 408.79, "table"},
    {kThick, "550", "30", 384.72, "table"},
    {kThick, "550", "28", 360.45, "table"},
    {kThick, "550", "26", 335.99, "table"},
    {kThick, "550", "25", 323.68, "table"},
    {kThick, "550", "15", 197.91, "table"},
    {kThick, "550", "14", 185.06, "table"},
    {kThick, "550", "13", 172.16, "table"},
    {kThick, "550", "12", 159.22, "table"},
    {kThick, "550", "11", 146.22, "table"},
    {kThick, "550", "10", 133.17, "table"},
    {kThick, "550", "9.5", 126.63, "table"},
    {kThick, "550", "9", 120.08, "table"},
    // kThick-walled pipes, the four values that depart from the theoretical mass by more than 1 %.
    {kThick, "21.3", "2.8", 1.22, "departure", 1.28},
    {kThick, "26.9", "8", 3.83, "departure", 3.73},
    {kThick, "152", "22", 71.53, "departure", 70.53},
    {kThick, "508", "50", 677.66, "departure", 564.75},
    // kThick-walled pipes, running text: "50" (677.66) heavier than the thicker wall "56" (624.19).
    {kThick, "508", "56", 624.19, "text"},
    {kThick, "508", "50", 677.66, "text"},

    // kBoiler pipes, the ten values below 1 kg.
    {kBoiler, "10", "2.5", 0.462, "below 1 kg"},
    {kBoiler, "10", "2", 0.395, "below 1 kg"},
    {kBoiler, "12", "3", 0.666, "below 1 kg"},
    {kBoiler, "12", "2.5", 0.586, "below 1 kg"},
    {kBoiler, "12", "2", 0.493, "below 1 kg"},
    {kBoiler, "16", "3", 0.962, "below 1 kg"},
    {kBoiler, "16", "2.5", 0.832, "below 1 kg"},
    {kBoiler, "16", "2", 0.690, "below 1 kg"},
    {kBoiler, "20", "2", 0.888, "below 1 kg"},
    {kBoiler, "22", "2", 0.986, "below 1 kg"},
    // kBoiler pipes, values of four whole diameters.
    {kBoiler, "10", "2.5", 0.462, "table"},
    {kBoiler, "10", "2", 0.395, "table"},
    {kBoiler, "57", "12", 13.56, "table"},
    {kBoiler, "57", "11", 12.71, "table"},
    {kBoiler, "57", "10", 11.82, "table"},
    {kBoiler, "57", "9", 10.87, "table"},
    {kBoiler, "57", "8", 9.87, "table"},
    {kBoiler, "57", "7.5", 9.35, "table"},
    {kBoiler, "57", "7", 8.82, "table"},
    {kBoiler, "57", "6.5", 8.27, "table"},
    {kBoiler, "57", "6", 7.71, "table"},
    {kBoiler, "57", "5.5", 7.14, "table"},
    {kBoiler, "57", "5", 6.56, "table"},
    {kBoiler, "57", "4.5", 5.96, "table"},
    {kBoiler, "57", "4", 5.35, "table"},
    {kBoiler, "57", "3.5", 4.73, "table"},
    {kBoiler, "426", "90", 777.76, "table"},
    {kBoiler, "426", "80", 713.51, "table"},
    {kBoiler, "426", "60", 574.99, "table"},
    {kBoiler, "426", "56", 543.04, "table"},
    {kBoiler, "426", "50", 498.41, "table"},
    {kBoiler, "426", "48", 476.41, "table"},
    {kBoiler, "426", "45", 450.48, "table"},
    {kBoiler, "426", "42", 424.04, "table"},
    {kBoiler, "426", "40", 406.12, "table"},
    {kBoiler, "426", "38", 387.98, "table"},
    {kBoiler, "426", "36", 369.62, "table"},
    {kBoiler, "426", "34", 351.0, "table"},
    {kBoiler, "426", "32", 332.2, "table"},
    {kBoiler, "426", "30", 313.14, "table"},
    {kBoiler, "426", "28", 293.86, "table"},
    {kBoiler, "426", "26", 274.35, "table"},
    {kBoiler, "426", "25", 264.52, "table"},
    {kBoiler, "426", "24", 254.62, "table"},
    {kBoiler, "426", "22", 234.65, "table"},
    {kBoiler, "426", "20", 214.46, "table"},
    {kBoiler, "426", "19", 206.53, "table"},
    {kBoiler, "426", "18", 196.19, "table"},
    {kBoiler, "426", "17", 185.78, "table"},
    {kBoiler, "426", "16", 175.82, "table"},
    {kBoiler, "426", "15", 164.8, "table"},
    {kBoiler, "426", "14", 154.22, "table"},
    {kBoiler, "426", "13", 132.4, "table"},
    {kBoiler, "426", "12", 122.51, "table"},
    {kBoiler, "426", "11", 112.57, "table"},
    {kBoiler, "426", "10", 102.59, "table"},
    {kBoiler, "426", "9", 92.55, "table"},
    {kBoiler, "530", "65", 783.44, "table"},
    {kBoiler, "530", "40", 510.92, "table"},
    {kBoiler, "530", "28", 367.0, "table"},
    // kBoiler pipes, the fourteen values that lie more than 0.3 % from m.
    {kBoiler, "76", "6", 10.29, "departure", 10.59, 1.025},
    {kBoiler, "108", "16", 39.05, "departure", 37.05, 1.025},
    {kBoiler, "133", "16", 46.12, "departure", 49.12, 1.075},
    {kBoiler, "140", "7.5", 25.0, "departure", 26.23, 1.075},
    {kBoiler, "152", "22", 75.85, "departure", 74.85, 1.075},
    {kBoiler, "168", "10", 41.96, "departure", 41.69, 1.075},
    {kBoiler, "245", "40", 215.26, "departure", 214.2, 1.075},
    {kBoiler, "273", "9", 64.36, "departure", 62.83, 1.075},
    {kBoiler, "299", "42", 289.64, "departure", 282.64, 1.075},
    {kBoiler, "351", "50", 395.99, "departure", 394.0, 1.075},
    {kBoiler, "377", "38", 388.62, "departure", 338.62, 1.075},
    {kBoiler, "377", "17", 168.45, "departure", 163.45, 1.0875},
    {kBoiler, "426", "50", 498.41, "departure", 493.41, 1.075},
    {kBoiler, "465", "34", 366.17, "departure", 386.17, 1.075},
    // kBoiler pipes, running text: the three places where a thinner wall is heavier.
    {kBoiler, "108", "17", 38.92, "text"},
    {kBoiler, "108", "16", 39.05, "text"},
    {kBoiler, "133", "16", 46.12, "text"},
    {kBoiler, "133", "15", 46.47, "text"},
    {kBoiler, "377", "40", 354.17, "text"},
    {kBoiler, "377", "38", 388.62, "text"},
};

// The diameters of each type in stored order, with the length of the wall list and its first and last wall.
// The tree is checked against these rows, its counts against their sums: a size added to the input is
// added here too, by hand from the tables, so that the generator and its input are held to a second copy.
struct DiameterFacts {
    int type;
    const char* name;
    int count;
    const char* first;
    const char* last;
};

const DiameterFacts kDiameters[] = {
    {kThick, "20", 7, "4", "2.5"},     {kThick, "21.3", 7, "4", "2.5"},   {kThick, "22", 7, "4", "2.5"},
    {kThick, "25", 15, "8", "2.5"},    {kThick, "26.9", 15, "8", "2.5"},  {kThick, "28", 15, "8", "2.5"},
    {kThick, "30", 15, "8", "2.5"},    {kThick, "31.8", 15, "8", "2.5"},  {kThick, "32", 15, "8", "2.5"},
    {kThick, "33.7", 15, "8", "2.5"},  {kThick, "35", 15, "8", "2.5"},    {kThick, "38", 15, "8", "2.5"},
    {kThick, "40", 15, "8", "2.5"},    {kThick, "42", 19, "10", "2.5"},   {kThick, "42.4", 19, "10", "2.5"},
    {kThick, "44.5", 19, "10", "2.5"}, {kThick, "45", 19, "10", "2.5"},   {kThick, "48.3", 19, "10", "2.5"},
    {kThick, "50", 19, "10", "2.5"},   {kThick, "51", 16, "10", "3"},     {kThick, "54", 17, "11", "3"},
    {kThick, "57", 19, "13", "3"},     {kThick, "60", 20, "14", "3"},     {kThick, "60.3", 20, "14", "3"},
    {kThick, "63.5", 20, "14", "3"},   {kThick, "68", 22, "16", "3"},     {kThick, "70", 22, "16", "3"},
    {kThick, "73", 25, "19", "3"},     {kThick, "76", 25, "19", "3"},     {kThick, "82.5", 23, "19", "3.5"},
    {kThick, "83", 23, "19", "3.5"},   {kThick, "89", 26, "24", "3.5"},   {kThick, "95", 26, "24", "3.5"},
    {kThick, "102", 26, "24", "3.5"},  {kThick, "104", 25, "24", "4"},    {kThick, "108", 28, "28", "4"},
    {kThick, "114", 28, "28", "4"},    {kThick, "121", 28, "28", "4"},    {kThick, "127", 29, "30", "4"},
    {kThick, "133", 30, "32", "4"},    {kThick, "140", 32, "36", "4.5"},  {kThick, "146", 32, "36", "4.5"},
    {kThick, "152", 32, "36", "4.5"},  {kThick, "159", 32, "36", "4.5"},  {kThick, "165", 31, "36", "5"},
    {kThick, "168", 35, "45", "5"},    {kThick, "178", 35, "45", "5"},    {kThick, "180", 35, "45", "5"},
    {kThick, "194", 35, "45", "5"},    {kThick, "203", 35, "50", "6"},    {kThick, "219", 35, "50", "6"},
    {kThick, "245", 34, "50", "6.5"},  {kThick, "273", 34, "50", "6.5"},  {kThick, "299", 38, "75", "7.5"},
    {kThick, "324", 38, "75", "7.5"},  {kThick, "325", 38, "75", "7.5"},  {kThick, "351", 37, "75", "8"},
    {kThick, "356", 36, "75", "8"},    {kThick, "377", 35, "75", "9"},    {kThick, "402", 35, "75", "9"},
    {kThick, "406", 35, "75", "9"},    {kThick, "426", 35, "75", "9"},    {kThick, "450", 35, "75", "9"},
    {kThick, "457", 34, "75", "9"},    {kThick, "465", 31, "75", "9"},    {kThick, "480", 28, "75", "9"},
    {kThick, "500", 28, "75", "9"},    {kThick, "508", 34, "75", "9"},    {kThick, "530", 28, "75", "9"},
    {kThick, "550", 28, "75", "9"},

    {kBoiler, "10", 2, "2.5", "2"},    {kBoiler, "12", 3, "3", "2"},      {kBoiler, "16", 5, "4", "2"},
    {kBoiler, "20", 7, "5", "2"},      {kBoiler, "22", 7, "5", "2"},      {kBoiler, "25", 9, "6", "2"},
    {kBoiler, "28", 13, "8", "2"},     {kBoiler, "30", 13, "8", "2"},     {kBoiler, "32", 13, "8", "2"},
    {kBoiler, "36", 13, "8", "2"},     {kBoiler, "38", 14, "9", "2"},     {kBoiler, "40", 15, "11", "2.5"},
    {kBoiler, "42", 16, "12", "2.5"},  {kBoiler, "45", 15, "11", "2.5"},  {kBoiler, "48", 15, "11", "2.5"},
    {kBoiler, "50", 15, "11", "2.5"},  {kBoiler, "51", 16, "12", "2.5"},  {kBoiler, "54", 16, "12", "2.5"},
    {kBoiler, "55", 16, "12", "2.5"},  {kBoiler, "57", 14, "12", "3.5"},  {kBoiler, "60", 14, "12", "3.5"},
    {kBoiler, "76", 20, "18", "3.5"},  {kBoiler, "83", 22, "20", "3.5"},  {kBoiler, "89", 22, "20", "3.5"},
    {kBoiler, "102", 16, "16", "4.5"}, {kBoiler, "108", 20, "22", "4.5"}, {kBoiler, "114", 21, "26", "6"},
    {kBoiler, "121", 23, "26", "5"},   {kBoiler, "133", 25, "34", "6"},   {kBoiler, "140", 26, "36", "6"},
    {kBoiler, "146", 26, "36", "6"},   {kBoiler, "152", 26, "36", "6"},   {kBoiler, "159", 26, "36", "6"},
    {kBoiler, "168", 25, "36", "6.5"}, {kBoiler, "194", 22, "36", "8"},   {kBoiler, "219", 22, "36", "8"},
    {kBoiler, "245", 27, "50", "9"},   {kBoiler, "273", 30, "60", "8"},   {kBoiler, "299", 30, "60", "8"},
    {kBoiler, "325", 30, "60", "8"},   {kBoiler, "351", 30, "60", "8"},   {kBoiler, "377", 30, "70", "9"},
    {kBoiler, "426", 31, "90", "9"},   {kBoiler, "465", 20, "75", "16"},  {kBoiler, "530", 3, "65", "28"},
};

// The counts of the rows above.
struct Totals {
    std::size_t diameters[2] = {0, 0};
    std::size_t walls[2] = {0, 0};
    std::size_t allDiameters() const { return diameters[kThick] + diameters[kBoiler]; }
    std::size_t allWalls() const { return walls[kThick] + walls[kBoiler]; }
};

Totals transcribedTotals() {
    Totals totals;
    for (const auto& row : kDiameters) {
        ++totals.diameters[row.type];
        totals.walls[row.type] += static_cast<std::size_t>(row.count);
    }
    return totals;
}

// Each type's series of wall thicknesses; every wall list is the run of the series from its first to its
// last wall, less the walls that the tables says it skips.
const char* const kSeries[] = {
    "75 70 65 63 60 56 50 48 45 42 40 38 36 35 34 32 30 28 26 25 24 22 20 19 18 17 16 15 14 13 12 11 10 9.5 "
    "9 "
    "8.5 8 7.5 7 6.5 6 5.5 5 4.5 4 3.5 3.2 3 2.8 2.6 2.5",
    "90 80 75 70 65 60 56 50 48 45 42 40 38 36 34 32 30 28 27 26 25 24 22 20 19 18 17 16 15 14 13 12 11 10 9 "
    "8 "
    "7.5 7 6.5 6 5.5 5 4.5 4 3.5 3 2.5 2",
};

struct Skip {
    int type;
    const char* diameter;
    const char* walls;
};

const Skip kSkips[] = {
    {kThick, "356", "8.5"},
    {kThick, "457", "19"},
    {kThick, "508", "19"},
    {kThick, "465", "19 18 17 16"},
    {kThick, "480", "24 22 20 19 18 17 16"},
    {kThick, "500", "24 22 20 19 18 17 16"},
    {kThick, "530", "24 22 20 19 18 17 16"},
    {kThick, "550", "24 22 20 19 18 17 16"},
    // "27" occurs only under "465": the lists from "133" to "426" pass from "28" straight to "26".
    {kBoiler, "133", "27"},
    {kBoiler, "140", "27"},
    {kBoiler, "146", "27"},
    {kBoiler, "152", "27"},
    {kBoiler, "159", "27"},
    {kBoiler, "168", "27"},
    {kBoiler, "194", "27"},
    {kBoiler, "219", "27"},
    {kBoiler, "245", "27"},
    {kBoiler, "273", "27"},
    {kBoiler, "299", "27"},
    {kBoiler, "325", "27"},
    {kBoiler, "351", "27"},
    {kBoiler, "377", "27 65"},
    {kBoiler, "426", "27 75 70 65"},
    {kBoiler, "108", "19"},
    {kBoiler, "465", "70 60 50 48 45 42"},
    {kBoiler, "530", "60 56 50 48 45 42 38 36 34 32 30"},
};

// The boiler factor table: diameters dFrom to dTo (mm), walls from thickest to thinnest (tenths of a mm; 1000
// to 0 for "all"), f in ten-thousandths.
struct Factor {
    int dFrom, dTo;
    int thickest, thinnest;
    int f;
};

const Factor kBoilerFactors[] = {
    {10, 55, 1000, 0, 10000},    // 10 to 55, all: 1
    {57, 108, 1000, 0, 10250},   // 57 to 108, all: 1.025
    {114, 245, 1000, 0, 10750},  // 114 to 245, all: 1.075
    {273, 273, 600, 90, 10750},  // 273, "60" to "9": 1.075
    {273, 273, 80, 80, 10000},   // 273, "8": 1
    {299, 299, 600, 100, 10750}, // 299, "60" to "10": 1.075
    {299, 299, 90, 80, 10000},   // 299, "9", "8": 1
    {325, 325, 600, 130, 10750}, // 325, "60" to "13": 1.075
    {325, 325, 120, 80, 10000},  // 325, "12" to "8": 1
    {351, 351, 600, 200, 10750}, // 351, "60" to "20": 1.075
    {351, 351, 190, 130, 10875}, // 351, "19" to "13": 1.0875
    {351, 351, 120, 80, 10000},  // 351, "12" to "8": 1
    {377, 377, 700, 700, 10600}, // 377, "70": 1.06
    {377, 377, 600, 200, 10750}, // 377, "60" to "20": 1.075
    {377, 377, 190, 130, 10875}, // 377, "19" to "13": 1.0875
    {377, 377, 120, 90, 10000},  // 377, "12" to "9": 1
    {426, 426, 900, 800, 10600}, // 426, "90", "80": 1.06
    {426, 426, 600, 200, 10750}, // 426, "60" to "20": 1.075
    {426, 426, 190, 140, 10875}, // 426, "19" to "14": 1.0875
    {426, 426, 130, 90, 10000},  // 426, "13" to "9": 1
    {465, 465, 750, 560, 10600}, // 465, "75" to "56": 1.06
    {465, 465, 400, 200, 10750}, // 465, "40" to "20": 1.075
    {465, 465, 190, 160, 10875}, // 465, "19" to "16": 1.0875
    {530, 530, 1000, 0, 10600},  // 530, all: 1.06
};

// ---------------------------------------------------------------------------------------------------------
// Helpers

using Key = std::tuple<int, std::string, std::string>;

std::vector<std::string> words(const char* text) {
    std::vector<std::string> result;
    std::string word;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty())
                result.push_back(word);
            word.clear();
            if (*p == '\0')
                return result;
        } else {
            word += *p;
        }
    }
}

// A size name's value in tenths of a millimetre, or nothing when the text is not a size name: digits without
// a leading zero, optionally a point and one digit other than zero.
std::optional<std::int64_t> tenths(std::string_view name) {
    const auto point = name.find('.');
    const std::string_view whole = name.substr(0, point);
    if (whole.empty() || whole.size() > 4 || whole[0] == '0')
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    value *= 10;
    if (point != std::string_view::npos) {
        if (name.size() != point + 2 || name[point + 1] < '1' || name[point + 1] > '9')
            return std::nullopt;
        value += name[point + 1] - '0';
    }
    return value;
}

std::int64_t tenthsOf(std::string_view name) {
    return tenths(name).value_or(-1);
}

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString text(double value) {
    return QString::number(value, 'g', 17);
}

QString where(int type, std::string_view diameter, std::string_view wall = {}) {
    return QStringLiteral("type %1 %2%3")
        .arg(type)
        .arg(qs(diameter))
        .arg(wall.empty() ? QString() : QStringLiteral("/") + qs(wall));
}

// The thick-walled rule, pi * 7.85 / 1000 * s * (D - s) rounded half up to 0.01, in long double: with D and s
// in tenths of a millimetre the mass in hundredths of a kilogram is pi * 785 * s10 * (D10 - s10) / 100000.
// Nothing when the value lies too near a rounding tie to decide it at this precision.
std::optional<double> thickRule(std::int64_t d10, std::int64_t s10) {
    const auto product = static_cast<long double>(s10 * (d10 - s10));
    const long double hundredths = std::numbers::pi_v<long double> * 785.0L * product / 100000.0L;
    const long double below = std::floor(hundredths);
    const long double fraction = hundredths - below;
    if (std::fabs(fraction - 0.5L) < 1e-6L)
        return std::nullopt;
    const auto rounded = static_cast<std::int64_t>(below) + (fraction >= 0.5L ? 1 : 0);
    // Division of two exact doubles is correctly rounded: the double nearest the decimal rounded / 100, the
    // same double that the compiler makes of that decimal's text.
    return static_cast<double>(rounded) / 100.0;
}

// The boiler factor f, in ten-thousandths, for diameter D (mm) and wall s (tenths of a mm); nothing unless
// exactly one row of the factor table covers the size.
std::optional<std::int64_t> boilerFactor(std::int64_t d, std::int64_t s10) {
    std::optional<std::int64_t> found;
    for (const auto& row : kBoilerFactors) {
        if (d >= row.dFrom && d <= row.dTo && s10 <= row.thickest && s10 >= row.thinnest) {
            if (found)
                return std::nullopt;
            found = row.f;
        }
    }
    return found;
}

// The boiler rule, 0.02466 * s' * (D - s') with s' = f * s, in exact integers: s' = f10000 * s10 in units of
// 1e-5 mm, and the mass 2466 * s' * (D - s') in units of 1e-15 kg. With s' below 1e7 and D - s' below 1e8 the
// product stays below 2.5e18 < 2^63. Rounded half up to 0.001 kg below 1 kg, to 0.01 kg otherwise.
std::optional<double> boilerRule(std::int64_t d, std::int64_t s10, std::int64_t f10000) {
    const std::int64_t sPrime = f10000 * s10;
    const std::int64_t rest = d * 100000 - sPrime;
    if (sPrime <= 0 || sPrime >= 10000000 || rest <= 0 || rest >= 100000000)
        return std::nullopt;
    const std::int64_t mass = 2466 * sPrime * rest;
    constexpr std::int64_t OneKg = 1000000000000000;
    if (mass < OneKg) {
        constexpr std::int64_t Unit = OneKg / 1000;
        return static_cast<double>((mass + Unit / 2) / Unit) / 1000.0;
    }
    constexpr std::int64_t Unit = OneKg / 100;
    return static_cast<double>((mass + Unit / 2) / Unit) / 100.0;
}

std::optional<double> ruleFor(int type, std::string_view diameter, std::string_view wall) {
    const std::int64_t d10 = tenthsOf(diameter);
    const std::int64_t s10 = tenthsOf(wall);
    if (d10 <= 0 || s10 <= 0)
        return std::nullopt;
    if (type == kThick)
        return thickRule(d10, s10);
    if (d10 % 10 != 0)
        return std::nullopt;
    const auto f = boilerFactor(d10 / 10, s10);
    if (!f)
        return std::nullopt;
    return boilerRule(d10 / 10, s10, *f);
}

std::set<Key> listedKeys() {
    std::set<Key> keys;
    for (const auto& row : kListedValues)
        keys.emplace(row.type, row.diameter, row.wall);
    return keys;
}

const TSListItem* entry(const TSList* list, std::string_view name) {
    if (list == nullptr)
        return nullptr;
    for (const TSListItem& item : list->Items)
        if (item.Name == name)
            return &item;
    return nullptr;
}

// Every wall entry in depth-first order as "type|diameter|wall|value".
QStringList flatten(const TSList& root) {
    QStringList result;
    for (const TSListItem& type : root.Items)
        for (const TSListItem& diameter : type.SubList->Items)
            for (const TSListItem& wall : diameter.SubList->Items)
                result << QStringLiteral("%1|%2|%3|%4")
                              .arg(qs(type.Name), qs(diameter.Name), qs(wall.Name), text(wall.Value));
    return result;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

    const TSList* root = nullptr;

    const TSList& diametersOf(int type) const { return *root->Items[static_cast<std::size_t>(type)].SubList; }
    const TSListItem* sizeEntry(int type, std::string_view diameter, std::string_view wall) const {
        const TSListItem* d = entry(&diametersOf(type), diameter);
        return d ? entry(d->SubList, wall) : nullptr;
    }

private slots:
    void initTestCase() {
        root = &catalogue::tree();
        QCOMPARE(root->Items.size(), std::size_t{2});
        for (const TSListItem& type : root->Items)
            QVERIFY(type.SubList);
    }

    // The tree's invariants, over the whole tree. A list holds its entries themselves, so it has no
    // slot that could be empty.
    void invariants() {
        QStringList problems;
        for (std::size_t t = 0; t < root->Items.size(); ++t) {
            const TSListItem& type = root->Items[t];
            const int ti = static_cast<int>(t);
            if (type.Name != kTypeNames[t])
                problems << QStringLiteral("type %1 is named %2").arg(ti).arg(qs(type.Name));
            if (!type.SubList || type.SubList->Items.empty()) {
                problems << QStringLiteral("type %1 has no diameters").arg(ti);
                continue;
            }
            std::int64_t previousDiameter = -1;
            for (const TSListItem& diameter : type.SubList->Items) {
                const auto d10 = tenths(diameter.Name);
                if (!d10)
                    problems << where(ti, diameter.Name) + QStringLiteral(": not a size name");
                else if (*d10 <= previousDiameter)
                    problems << where(ti, diameter.Name) + QStringLiteral(": not above the diameter before");
                previousDiameter = d10.value_or(previousDiameter);
                if (!diameter.SubList || diameter.SubList->Items.empty()) {
                    problems << where(ti, diameter.Name) + QStringLiteral(": no wall thicknesses");
                    continue;
                }
                std::int64_t previousWall = -1;
                for (const TSListItem& wall : diameter.SubList->Items) {
                    const QString at = where(ti, diameter.Name, wall.Name);
                    const auto s10 = tenths(wall.Name);
                    if (!s10)
                        problems << at + QStringLiteral(": not a size name");
                    else if (previousWall >= 0 && *s10 >= previousWall)
                        problems << at + QStringLiteral(": not below the wall before");
                    previousWall = s10.value_or(previousWall);
                    if (!(std::isfinite(wall.Value) && wall.Value > 0))
                        problems << at + QStringLiteral(": value ") + text(wall.Value);
                    if (wall.SubList)
                        problems << at + QStringLiteral(": a wall entry with a sub-list");
                }
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }

    // 2 types with as many diameters and sizes as the transcription holds, in a list for the types, one for
    // each type and one for each diameter; the shortest and longest lists.
    void counts() {
        std::size_t lists = 1;
        std::size_t entries = root->Items.size();
        std::size_t walls[2] = {0, 0};
        std::vector<std::pair<std::size_t, QString>> lengths;
        for (std::size_t t = 0; t < 2; ++t) {
            const auto& diameters = root->Items[t].SubList->Items;
            ++lists;
            entries += diameters.size();
            for (const auto& diameter : diameters) {
                ++lists;
                entries += diameter.SubList->Items.size();
                walls[t] += diameter.SubList->Items.size();
                lengths.emplace_back(diameter.SubList->Items.size(),
                                     where(static_cast<int>(t), diameter.Name));
            }
        }
        const Totals expected = transcribedTotals();
        QCOMPARE(diametersOf(kThick).Items.size(), expected.diameters[kThick]);
        QCOMPARE(diametersOf(kBoiler).Items.size(), expected.diameters[kBoiler]);
        QCOMPARE(walls[kThick], expected.walls[kThick]);
        QCOMPARE(walls[kBoiler], expected.walls[kBoiler]);
        QCOMPARE(walls[kThick] + walls[kBoiler], expected.allWalls());
        QCOMPARE(lists, 1 + 2 + expected.allDiameters());
        QCOMPARE(entries, 2 + expected.allDiameters() + expected.allWalls());

        QStringList shortest, longest;
        for (const auto& [length, name] : lengths) {
            if (length == 2)
                shortest << name;
            if (length == 38)
                longest << name;
            QVERIFY2(length >= 2 && length <= 38, qPrintable(name));
        }
        QCOMPARE(shortest, QStringList{QStringLiteral("type 1 10")});
        QCOMPARE(longest, (QStringList{QStringLiteral("type 0 299"), QStringLiteral("type 0 324"),
                                       QStringLiteral("type 0 325")}));
        const auto* b10 = entry(&diametersOf(kBoiler), "10");
        QVERIFY(b10);
        QCOMPARE(b10->SubList->Items.size(), std::size_t{2});
        QCOMPARE(qs(b10->SubList->Items[0].Name), QStringLiteral("2.5"));
        QCOMPARE(qs(b10->SubList->Items[1].Name), QStringLiteral("2"));

        const auto& thick = diametersOf(kThick).Items;
        const auto& boiler = diametersOf(kBoiler).Items;
        QCOMPARE(qs(thick.front().Name), QStringLiteral("20"));
        QCOMPARE(qs(thick.back().Name), QStringLiteral("550"));
        QCOMPARE(qs(boiler.front().Name), QStringLiteral("10"));
        QCOMPARE(qs(boiler.back().Name), QStringLiteral("530"));
    }

    // each diameter in its place, with its wall list as the tables gives it.
    void diameters_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("last");
        int index[2] = {0, 0};
        for (const auto& row : kDiameters)
            QTest::addRow("type %d %s", row.type, row.name)
                << row.type << index[row.type]++ << QByteArray(row.name) << row.count << QByteArray(row.first)
                << QByteArray(row.last);
    }

    void diameters() {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QByteArray, name);
        QFETCH(int, count);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, last);
        const auto& list = diametersOf(type).Items;
        QVERIFY(static_cast<std::size_t>(index) < list.size());
        const TSListItem& diameter = list[static_cast<std::size_t>(index)];
        QCOMPARE(qs(diameter.Name), QString::fromLatin1(name));

        const std::vector<std::string> series = words(kSeries[type]);
        std::set<std::string> skipped;
        for (const auto& skip : kSkips)
            if (skip.type == type && name == skip.diameter)
                for (const auto& wall : words(skip.walls))
                    skipped.insert(wall);
        QStringList expected;
        bool inRun = false;
        for (const auto& wall : series) {
            inRun = inRun || wall == first.toStdString();
            if (inRun && !skipped.count(wall))
                expected << qs(wall);
            if (wall == last.toStdString())
                break;
        }
        QCOMPARE(static_cast<int>(expected.size()), count);
        QStringList stored;
        for (const auto& wall : diameter.SubList->Items)
            stored << qs(wall.Name);
        QCOMPARE(stored, expected);
    }

    // Every mass that the tables list, exactly: the stored double is the one nearest the listed decimal.
    void listedValues_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("diameter");
        QTest::addColumn<QByteArray>("wall");
        QTest::addColumn<double>("mass");
        QTest::addColumn<double>("rule");
        QTest::addColumn<double>("factor");
        for (const auto& row : kListedValues)
            QTest::addRow("type %d %s/%s (%s)", row.type, row.diameter, row.wall, row.source)
                << row.type << QByteArray(row.diameter) << QByteArray(row.wall) << row.mass << row.rule
                << row.factor;
    }

    void listedValues() {
        QFETCH(int, type);
        QFETCH(QByteArray, diameter);
        QFETCH(QByteArray, wall);
        QFETCH(double, mass);
        QFETCH(double, rule);
        QFETCH(double, factor);
        const TSListItem* item = sizeEntry(type, diameter.toStdString(), wall.toStdString());
        QVERIFY2(item, "no such size");
        QVERIFY2(item->Value == mass,
                 qPrintable(QStringLiteral("stored %1, listed %2").arg(text(item->Value), text(mass))));

        // Where the tables gives the rule's value too, the rule as this test computes it agrees with it.
        if (rule > 0) {
            const auto computed = ruleFor(type, diameter.toStdString(), wall.toStdString());
            QVERIFY2(computed, "the rule cannot be computed");
            QVERIFY2(
                *computed == rule,
                qPrintable(QStringLiteral("rule %1, the tables says %2").arg(text(*computed), text(rule))));
        }
        if (factor > 0) {
            const auto f = boilerFactor(tenthsOf(diameter.toStdString()) / 10, tenthsOf(wall.toStdString()));
            QVERIFY(f);
            QCOMPARE(*f, static_cast<std::int64_t>(std::llround(factor * 10000)));
        }
    }

    // Every mass that the tables does not list follows the rule exactly.
    void ruleValues_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("thick-walled: pi * 7.85 / 1000 * s * (D - s)") << kThick;
        QTest::newRow("boiler: 0.02466 * s' * (D - s')") << kBoiler;
    }

    void ruleValues() {
        QFETCH(int, type);
        const std::set<Key> listed = listedKeys();
        QStringList wrong;
        for (const auto& diameter : diametersOf(type).Items) {
            for (const auto& wall : diameter.SubList->Items) {
                if (listed.count(Key{type, std::string(diameter.Name), std::string(wall.Name)}))
                    continue;
                const auto expected = ruleFor(type, diameter.Name, wall.Name);
                const QString at = where(type, diameter.Name, wall.Name);
                if (!expected)
                    wrong << at + QStringLiteral(": the rule cannot be decided (no factor, or a near tie)");
                else if (wall.Value != *expected)
                    wrong
                        << at + QStringLiteral(": stored %1, rule %2").arg(text(wall.Value), text(*expected));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    }

    // kBoiler pipes: every boiler size is covered by exactly one row of the factor table.
    void boilerFactorsCoverEverySize() {
        QStringList uncovered;
        for (const auto& diameter : diametersOf(kBoiler).Items)
            for (const auto& wall : diameter.SubList->Items)
                if (!boilerFactor(tenthsOf(diameter.Name) / 10, tenthsOf(wall.Name)))
                    uncovered << where(kBoiler, diameter.Name, wall.Name);
        QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered.join(QStringLiteral(", "))));
    }

    // values fall from each wall to the next thinner one except at the places named.
    void valuesFallExceptWhereNamed() {
        QStringList rises;
        for (int t = 0; t < 2; ++t)
            for (const auto& diameter : diametersOf(t).Items) {
                const auto& walls = diameter.SubList->Items;
                for (std::size_t i = 1; i < walls.size(); ++i)
                    if (walls[i].Value >= walls[i - 1].Value)
                        rises << where(t, diameter.Name, walls[i].Name);
            }
        QCOMPARE(rises, (QStringList{QStringLiteral("type 0 508/50"), QStringLiteral("type 1 108/16"),
                                     QStringLiteral("type 1 133/15"), QStringLiteral("type 1 377/38")}));
    }

    // Edge cases of Parts 2.1 to 2.3.
    void edgeCases() {
        QCOMPARE(qs(diametersOf(kThick).Items[1].Name), QStringLiteral("21.3"));
        for (const auto& diameter : diametersOf(kBoiler).Items)
            QVERIFY2(diameter.Name.find('.') == std::string_view::npos, qPrintable(qs(diameter.Name)));

        QVERIFY(sizeEntry(kThick, "57", "4")->Value == 5.23);
        QVERIFY(sizeEntry(kBoiler, "57", "4")->Value == 5.35);
        QVERIFY(sizeEntry(kThick, "508", "50")->Value == 677.66);
        QVERIFY(sizeEntry(kThick, "508", "56")->Value == 624.19);
        QVERIFY(sizeEntry(kThick, "508", "50")->Value > sizeEntry(kThick, "508", "56")->Value);
        // 0.02466 * 5 * (55 - 5) is exactly 6.165, the one exact tie of the boiler rule: rounded half up.
        QVERIFY(sizeEntry(kBoiler, "55", "5")->Value == 6.17);

        // First sizes, lightest and heaviest.
        QVERIFY(diametersOf(kThick).Items[0].SubList->Items[0].Value == 1.58);
        QVERIFY(diametersOf(kBoiler).Items[0].SubList->Items[0].Value == 0.462);
        QVERIFY(diametersOf(kThick).Items.back().SubList->Items[0].Value == 878.57);
        QVERIFY(diametersOf(kBoiler).Items.back().SubList->Items[0].Value == 783.44);
        for (int t = 0; t < 2; ++t) {
            double lightest = 1e9, heaviest = 0;
            int belowOneKg = 0;
            for (const auto& diameter : diametersOf(t).Items)
                for (const auto& wall : diameter.SubList->Items) {
                    lightest = std::min(lightest, wall.Value);
                    heaviest = std::max(heaviest, wall.Value);
                    belowOneKg += wall.Value < 1 ? 1 : 0;
                }
            QVERIFY(lightest == (t == kThick ? 1.08 : 0.395));
            QVERIFY(heaviest == (t == kThick ? 878.57 : 783.44));
            QCOMPARE(belowOneKg, t == kThick ? 0 : 10);
        }
    }

    // walking the tree twice, or asking for it again, gives the same texts and values in the same
    // order.
    void walkTwice() {
        const QStringList first = flatten(*root);
        QCOMPARE(static_cast<std::size_t>(first.size()), transcribedTotals().allWalls());
        QCOMPARE(flatten(*root), first);
        QCOMPARE(&catalogue::tree(), root);
        QCOMPARE(flatten(catalogue::tree()), first);
    }
};

QTEST_APPLESS_MAIN(CatalogueTest)

#include "CatalogueTest.moc"
