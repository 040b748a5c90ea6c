/*
 * Builds the framework's display text: coloured log lines, composite-formatted messages and
 * shortened numbers, plus one rounding helper. The colour overloads form a chain from float
 * channels to bytes to hex digits, ending in insert, which also serves the other small helpers.
 * Formatting is a single left-to-right scan that throws at the first malformed piece. The double
 * form of toCurrency checks and rounds its input, then hands it to the integer form.
 */
#include "timeline/framework/StringExtensions.h"

#include "timeline/framework/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ovo {

namespace {

// Clamping first keeps the product within 0 to 255, so the cast cannot wrap; 0.5 gives 127.5,
// which lround takes to 128.
std::uint8_t NearestByte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// High half first and always two digits, so 10 becomes "0a" and four channels make eight digits.
void AppendHexByte(std::string& out, std::uint8_t byte)
{
    constexpr char DIGITS[] = "0123456789abcdef";
    out.push_back(DIGITS[byte >> 4]);
    out.push_back(DIGITS[byte & 0xF]);
}

// Reads the digits at `at` as a number; false when there are none.
bool ReadNumber(std::string_view text, std::size_t& at, int& number)
{
    const char* begin = text.data() + at;
    // from_chars accepts a leading minus, which is how a negative alignment gets through, but no
    // plus sign or spaces. A number too large for int also counts as a failure, and `at` moves
    // only on success.
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    if (error != std::errc() || end == begin)
        return false;
    at += static_cast<std::size_t>(end - begin);
    return true;
}

} // namespace

std::string String::color(std::string_view text, Velto::Platform::Color colour)
{
    return color(text, Color32 { NearestByte(colour.r), NearestByte(colour.g), NearestByte(colour.b), NearestByte(colour.a) });
}

std::string String::color(std::string_view text, Color32 colour)
{
    std::string hex;
    for (std::uint8_t channel : { colour.r, colour.g, colour.b, colour.a })
        AppendHexByte(hex, channel);
    return color(text, hex);
}

std::string String::color(std::string_view text, std::string_view hex) { return insert(text, "<color=#" + std::string(hex) + ">", "</color>"); }

std::string String::format(std::string_view input, std::span<const std::string> arguments)
{
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '}') {
            if (i + 1 < input.size() && input[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw FormatError("Input string was not in a correct format: a lone '}'");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < input.size() && input[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        int index = 0;
        int alignment = 0;
        if (!ReadNumber(input, at, index))
            throw FormatError("Input string was not in a correct format: no index after '{'");
        if (at < input.size() && input[at] == ',') {
            ++at;
            if (!ReadNumber(input, at, alignment))
                throw FormatError("Input string was not in a correct format: no alignment after ','");
        }
        if (at >= input.size() || input[at] != '}')
            throw FormatError("Input string was not in a correct format: an item is not closed");
        if (index < 0 || static_cast<std::size_t>(index) >= arguments.size())
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the argument list");
        const std::string& argument = arguments[static_cast<std::size_t>(index)];
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        // Padding counts bytes, not characters, and longer text is kept whole: "abc" in "{0,5}"
        // gets two spaces, "abcdefg" none.
        const std::size_t fill = argument.size() < width ? width - argument.size() : 0;
        if (alignment > 0)
            out.append(fill, ' ');
        out += argument;
        if (alignment < 0)
            out.append(fill, ' ');
        // Leaves i on the closing brace for the loop to step past: in "{0} of", at is 2 and
        // scanning resumes at 3.
        i = at;
    }
    return out;
}

std::string String::insert(std::string_view value, std::string_view before, std::string_view after)
{
    std::string out;
    out.reserve(before.size() + value.size() + after.size());
    out.append(before).append(value).append(after);
    return out;
}

std::string String::insertBefore(std::string_view value, std::string_view insertor) { return insert(value, insertor, ""); }

std::string String::insertAfter(std::string_view value, std::string_view insertor) { return insert(value, "", insertor); }

std::string String::endline(std::string_view value) { return insertAfter(value, "\n"); }

std::string String::toCurrency(std::int64_t value, std::span<const CurrencyFormatter> formatters)
{
    // On an empty list max_element would return end(), which must not be dereferenced below.
    if (formatters.empty())
        throw FormatError("toCurrency: no formatter");
    const CurrencyFormatter* chosen = nullptr;
    // List order decides: with limits 1000 then 1000000, 12450 skips the first and takes the
    // second; in reverse order even 500 would take the 1000000 entry.
    for (const CurrencyFormatter& formatter : formatters)
        if (formatter.value > value) {
            chosen = &formatter;
            break;
        }
    // Past every range, the largest one still gives a readable number ("1200.0K").
    if (!chosen)
        chosen = &*std::max_element(formatters.begin(), formatters.end(),
            [](const CurrencyFormatter& a, const CurrencyFormatter& b) { return a.value < b.value; });
    // Only the chosen entry is checked, before % would divide by zero; a zero in another entry
    // raises nothing.
    if (chosen->generation == 0)
        throw FormatError("toCurrency: a formatter divides by 0");
    const std::int64_t remainder = value % chosen->generation;
    const std::int64_t whole = (value - remainder) / chosen->generation;
    std::string fraction;
    if (chosen->length != 0) {
        fraction = String::Text(remainder);
        fraction.resize(std::min<std::size_t>(fraction.size(), static_cast<std::size_t>(std::max(chosen->length, 1))));
    }
    return Text(whole) + chosen->spacing + fraction + chosen->format;
}

std::string String::toCurrency(double value, std::span<const CurrencyFormatter> formatters)
{
    if (!std::isfinite(value))
        throw FormatError("toCurrency: not a finite number");
    // Beyond what 64 bits hold, the number is shown as the largest that they do.
    constexpr double LIMIT = 9.2e18;
    // The clamp must precede the cast, since converting a double outside the 64-bit range is
    // undefined; LIMIT lies just under 2^63, about 9.223e18.
    return toCurrency(static_cast<std::int64_t>(std::round(std::clamp(value, -LIMIT, LIMIT))), formatters);
}

std::int32_t Int::round(float value)
{
    // nearbyint follows the current rounding mode, which by default sends halves to even. Working
    // in double matters for the clamp below: 2147483647 is exact there, while a float would round
    // it up past the 32-bit range.
    const double nearest = std::nearbyint(static_cast<double>(value));
    if (std::isnan(nearest))
        return 0;
    return static_cast<std::int32_t>(std::clamp(nearest, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
        static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

} // namespace Ovo
