#pragma once
// The record stream that wraps a record file's text: a stream of the published MS-NRBF binary
// format holding exactly one string. Only that one shape is written and read; the layout is
// described in Nrbf.cpp, where it is read.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ovo::Nrbf {

// The stream is not one string in the format: truncated, another record, another version.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises FormatError for a text of 2 GiB or more, which the format cannot hold.
std::vector<std::uint8_t> WriteString(std::string_view text);
// Raises FormatError on anything but a stream of one string; bytes after its end are ignored,
// as the format's readers stop at the message end.
std::string ReadString(std::span<const std::uint8_t> stream);

} // namespace Ovo::Nrbf
