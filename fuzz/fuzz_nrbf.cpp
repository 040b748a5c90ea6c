// Any bytes as the record stream around a stored record (one serialized string): read, and when
// it reads, written again and read back to the same text.

#include "timeline/framework/Nrbf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const std::string text = Ovo::Nrbf::ReadString(std::span(data, size));
        if (Ovo::Nrbf::ReadString(Ovo::Nrbf::WriteString(text)) != text)
            std::abort();
    } catch (const Ovo::Nrbf::FormatError&) {
    }
    return 0;
}
