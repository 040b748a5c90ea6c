/*
 * Splits the command line once, in the constructor, into positional words and a map of option
 * texts; the getters convert that text only when asked. An absent option comes back as nullopt,
 * while a present but malformed number throws UsageError, so callers can tell the two apart. The
 * constructor takes any option name, so a subcommand has to call AllowOnly itself to refuse the
 * ones it does not use.
 */
#include "app/content/Arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Velto::Pellora::ContentTool {

Arguments::Arguments(int argc, char** argv, int first)
{
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) == 0) {
            if (i + 1 >= argc)
                throw UsageError(word + " needs a value");
            // The next word is the value even if it starts with "-" or "--", so "--x -5" works. A
            // repeated option keeps its last value.
            options[word.substr(2)] = argv[++i];
        } else {
            positional.push_back(word);
        }
    }
}

std::optional<std::string> Arguments::Text(const std::string& option) const
{
    auto it = options.find(option);
    return it == options.end() ? std::nullopt : std::optional(it->second);
}

std::optional<int> Arguments::Int(const std::string& option) const
{
    auto text = Text(option);
    return text ? std::optional(ParseInt(*text, "--" + option)) : std::nullopt;
}

std::optional<float> Arguments::Float(const std::string& option) const
{
    auto text = Text(option);
    return text ? std::optional(ParseFloat(*text, "--" + option)) : std::nullopt;
}

std::optional<std::vector<std::string>> Arguments::TextList(const std::string& option) const
{
    auto text = Text(option);
    if (!text)
        return std::nullopt;
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text->find(',', start);
        // For the last item comma is npos, and the huge count makes substr take the rest. "a,,b"
        // gives "a", "" and "b"; an empty text gives one empty item.
        items.push_back(text->substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

std::optional<std::vector<int>> Arguments::IntList(const std::string& option) const
{
    auto items = TextList(option);
    if (!items)
        return std::nullopt;
    std::vector<int> values;
    for (const std::string& item : *items)
        values.push_back(ParseInt(item, "--" + option));
    return values;
}

void Arguments::AllowOnly(const std::vector<std::string>& known) const
{
    for (const auto& [name, value] : options)
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UsageError("unknown option --" + name);
}

int ParseInt(const std::string& text, const std::string& what)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12x". A leading space or "+" and a value too large for int are refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError(what + ": not an integer: \"" + text + "\"");
    return value;
}

float ParseFloat(const std::string& text, const std::string& what)
{
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as floats, hence the extra isfinite test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw UsageError(what + ": not a number: \"" + text + "\"");
    return value;
}

} // namespace Velto::Pellora::ContentTool
