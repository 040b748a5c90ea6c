#pragma once
// The floats and doubles whose stored form both games must agree on, one table each for the tests
// of each game's records: values that must read back bit for bit, and stored numbers that must
// refuse the record.

#include <cfloat>

namespace Velto::Testing {

struct JsonFloatCase {
    const char* name;
    float value;             // written and read back, when refusedText is null
    const char* refusedText; // a stored member that refuses the record
};

inline constexpr JsonFloatCase JSON_FLOAT_CASES[] = {
    // Its shortest text, read as a double, rounds to a neighbouring float.
    { "7.038531e-26", 7.038531e-26f, nullptr },
    // Its shortest text reads back a hair above it.
    { "the largest float", FLT_MAX, nullptr },
    { "null, the written form of an infinity or NaN", 0, "null" },
    { "a number beyond a float's range", 0, "3.5e38" },
};

struct JsonDoubleCase {
    const char* name;
    double value;            // written and read back, when refusedText is null
    const char* refusedText; // a stored member that refuses the record
};

inline constexpr JsonDoubleCase JSON_DOUBLE_CASES[] = {
    { "0.1, whose float has other digits", 0.1, nullptr },
    { "the largest double", DBL_MAX, nullptr },
    { "the smallest subnormal double", DBL_TRUE_MIN, nullptr },
    { "null, the written form of an infinity or NaN", 0, "null" },
    { "a number beyond a double's range", 0, "1e400" },
};

} // namespace Velto::Testing
