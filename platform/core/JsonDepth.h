#pragma once
// A limit on how deep the JSON the game reads may nest. The JSON library parses any depth, but
// its writer, copies and comparisons recurse once per level: a preferences file nested 100,000
// deep read as it is overflows the stack the first time it is written back, at every start.
// Every reader of JSON from a file checks the text first and treats a deeper one as damaged.

#include <string_view>

namespace Velto::Platform {

// Far above any file the game writes or ships (those nest a handful of levels).
constexpr int MAX_JSON_DEPTH = 128;

// Whether the arrays and objects of the text nest at most `limit` deep. Brackets inside strings
// do not count; text that is not JSON at all is left for the parser to refuse.
bool JsonDepthWithin(std::string_view text, int limit = MAX_JSON_DEPTH);

// Parses with the given nlohmann JSON type, without exceptions: a discarded value when the text
// is not JSON or nests too deep.
template<typename JsonType>
JsonType ParseJsonOrDiscarded(std::string_view text)
{
    if (!JsonDepthWithin(text))
        return JsonType(JsonType::value_t::discarded);
    return JsonType::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace Velto::Platform
