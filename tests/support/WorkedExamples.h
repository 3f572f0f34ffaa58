#pragma once

// The worked examples of the conversion: a pipe chosen in the three lists and its mass per metre,
// what is typed into the two boxes, and what they show after the run. The core's test runs them on
// the mass per metre, the window's test through the lists and the boxes.
struct WorkedExample {
    const char* name;
    const char* type;
    const char* diameter;
    const char* wall;
    double massPerMetre;
    const char* lengthTyped;
    const char* massTyped;
    const char* lengthAfter;
    const char* massAfter;
};

inline constexpr const char* kThickWalled = "Трубы толстостенные";
inline constexpr const char* kBoiler = "Трубы котельные";

inline constexpr WorkedExample kWorkedExamples[] = {
    {"point", kThickWalled, "20", "4", 1.58, "12.5", "0", "12,50", "19,75"},
    {"comma", kThickWalled, "20", "4", 1.58, "12,5", "0", "12,50", "19,75"},
    {"57 / 4", kThickWalled, "57", "4", 5.23, "12.5", "0", "12,50", "65,38"},
    {"mass to length", kBoiler, "10", "2", 0.395, "0", "100", "253,16", "100,00"},
    {"into scientific form", kThickWalled, "550", "75", 878.57, "100000", "0", "100000,00", "8,7857E07"},
    {"seven digits", kThickWalled, "20", "4", 1.58, "123456.789", "0", "123456,80", "195061,70"},
    {"half away from zero", kThickWalled, "20", "4", 1.58, "0.125", "0", "0,13", "0,20"},
    {"non-zero length wins", kThickWalled, "20", "4", 1.58, "10", "5", "10,00", "15,80"},
    {"invalid length", kThickWalled, "20", "4", 1.58, "abc", "0", "0,00", "0,00"},
    {"empty length", kThickWalled, "20", "4", 1.58, "", "3.16", "2,00", "3,16"},
    {"lone comma", kThickWalled, "20", "4", 1.58, ",", "7", "4,43", "7,00"},
    {"negative", kThickWalled, "20", "4", 1.58, "-2", "0", "-2,00", "-3,16"},
    {"between blanks", kThickWalled, "20", "4", 1.58, " 1e3 ", "0", "1000,00", "1580,00"},
    {"grouping", kThickWalled, "20", "4", 1.58, "1 000", "0", "0,00", "0,00"},
    {"too large to read", kThickWalled, "20", "4", 1.58, "1e309", "0", "0,00", "0,00"},
    {"rounds to zero", kThickWalled, "20", "4", 1.58, "-0.004", "0", "0,00", "-0,01"},
    {"rounds into E07", kThickWalled, "20", "4", 1.58, "9999999.995", "0", "1E07", "1,58E07"},
};
