// Any text through the CSV reader: every line handed out must be readable, and the reader must
// end on its own.

#include "content/files/CSVReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t characters = 0;
    int lastLine = -1;
    Velto::Pellora::CSVReader::LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size),
        [&](int line_index, const std::vector<std::string>& line) {
            if (line_index != lastLine + 1 || line.empty())
                __builtin_trap();
            lastLine = line_index;
            for (const std::string& field : line)
                characters += field.size();
        });
    // Fields only ever hold characters of the text, never more of them.
    if (characters > size)
        __builtin_trap();
    return 0;
}
