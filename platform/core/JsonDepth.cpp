/*
 * Scans the text once with a counter instead of recursion, stopping at the first bracket beyond
 * the limit.
 */
#include "platform/core/JsonDepth.h"

namespace Velto::Platform {

bool JsonDepthWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            // With a limit of 2, "[[1]]" passes and "[[[" fails.
            if (++depth > limit)
                return false;
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return true;
}

} // namespace Velto::Platform
