#pragma once
// String and number helpers of the framework: rich-text colouring of log lines, composite
// formatting ("{0} Initialized"), small concatenations, the shortening of large numbers for
// display ("12.4K"), and clamping and rounding.
//
//     Ovo::String::color("Pool Initialized", Ovo::String::BLUE)  // "<color=#0000ffff>Pool Initialized</color>"
//     Ovo::String::format("{0} of {1}", 3, 10)                    // "3 of 10"
//     Ovo::String::toCurrency(12450, formatters)                   // "12.4K" with the example formatters
//
// Stateless; any thread.

#include "platform/core/Math.h"
#include "timeline/framework/ValueTypes.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ovo {

// One range of the number shortening: numbers below `value` (and at or above the previous
// entry's) are divided by `generation`, shown with `length` fraction digits, then `format`.
struct CurrencyFormatter {
    std::int32_t generation { 1 };
    std::int32_t value { 0 };
    std::int32_t length { 0 };
    std::string format;
    std::string spacing;

    CurrencyFormatter() = default;
    CurrencyFormatter(std::int32_t value, std::int32_t generation, std::string format, std::int32_t length, std::string spacing)
        : generation(generation), value(value), length(length), format(std::move(format)), spacing(std::move(spacing))
    {
    }
};

struct String {
    static constexpr std::string_view BLUE = "0000ffff";

    // "<color=#RRGGBBAA>text</color>": float channels go to the nearest byte of c x 255.
    static std::string color(std::string_view text, Velto::Platform::Color colour);
    static std::string color(std::string_view text, Color32 colour);
    static std::string color(std::string_view text, std::string_view hex);

    // Composite formatting: "{0}" is the first argument, "{1,5}" the second right-aligned in
    // five places ("{1,-5}" left-aligned), "{{" and "}}" are braces. An index without an
    // argument or a malformed item raises FormatError.
    static std::string format(std::string_view input, std::span<const std::string> arguments);
    template<typename... Arguments>
    static std::string format(std::string_view input, const Arguments&... arguments)
    {
        const std::string texts[] = { std::string(), Text(arguments)... };
        return format(input, std::span<const std::string>(texts).subspan(1));
    }

    static std::string insert(std::string_view value, std::string_view before, std::string_view after);
    static std::string insertBefore(std::string_view value, std::string_view insertor);
    static std::string insertAfter(std::string_view value, std::string_view insertor);
    static std::string endline(std::string_view value);

    // The shortened number: the first formatter (in order) whose `value` is above the number
    // formats it. A number at or above every `value` is shown with the formatter of the
    // largest `value`, rather than failing. No formatter at all, or one dividing by 0, raises
    // FormatError.
    static std::string toCurrency(std::int64_t value, std::span<const CurrencyFormatter> formatters);
    // Rounds to a whole number first, halves away from zero. A value that is not a finite
    // number raises FormatError.
    static std::string toCurrency(double value, std::span<const CurrencyFormatter> formatters);
    static std::string toCurrency(std::int32_t value, std::span<const CurrencyFormatter> formatters)
    {
        return toCurrency(static_cast<std::int64_t>(value), formatters);
    }

    // How arguments of format() are written: numbers as the shortest text that reads back the
    // same, booleans as "True" and "False".
    static std::string Text(std::string_view text) { return std::string(text); }
    static std::string Text(const char* text) { return text; }
    static std::string Text(const std::string& text) { return text; }
    static std::string Text(bool value) { return value ? "True" : "False"; }
    template<typename Number>
        requires(std::integral<Number> || std::floating_point<Number>)
    static std::string Text(Number value)
    {
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, end);
    }
};

struct Float {
    static double clamp(double value, double min, double max) { return value < min ? min : value > max ? max : value; }
    static float distance(float from, float to) { return from > to ? from - to : to - from; }
};

struct Int {
    static std::int32_t clamp(std::int32_t value, std::int32_t min, std::int32_t max) { return value < min ? min : value > max ? max : value; }
    // The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4); values
    // beyond the 32-bit range give its ends.
    static std::int32_t round(float value);
};

} // namespace Ovo
