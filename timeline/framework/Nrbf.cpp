#include "timeline/framework/Nrbf.h"

// A stream of one string, little-endian throughout:
//
//   offset size  content
//   0      1     record type 0: the serialisation header
//   1      4     root object id: 1
//   5      4     header id: -1
//   9      4     major version: 1
//   13     4     minor version: 0
//   17     1     record type 6: an object string
//   18     4     object id: 1
//   22     1-5   the string's length in bytes, 7 bits a byte, lowest group first, the high bit
//                set on every byte but the last
//   ...    n     the string, UTF-8
//   ...    1     record type 11: message end
//
// The reader checks the record types, the versions and the length; the ids are taken as
// they stand, since a reader of the format resolves them rather than requiring 1.

namespace Ovo::Nrbf {

namespace {

constexpr std::uint8_t SERIALIZATION_HEADER = 0;
constexpr std::uint8_t BINARY_OBJECT_STRING = 6;
constexpr std::uint8_t MESSAGE_END = 11;
constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> stream) : stream(stream) {}

    std::uint8_t Byte()
    {
        if (at >= stream.size())
            throw FormatError("the record stream ends early");
        return stream[at++];
    }

    std::int32_t Int32()
    {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8)
            bits |= static_cast<std::uint32_t>(Byte()) << shift;
        return static_cast<std::int32_t>(bits);
    }

    // At most five bytes; the fifth holds the top three bits of a non-negative 32-bit length.
    std::size_t Length()
    {
        std::uint32_t length = 0;
        for (int i = 0; i < 5; ++i) {
            const std::uint8_t byte = Byte();
            if (i == 4 && byte > 0x07)
                throw FormatError("the string's length is out of range");
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0)
                return length;
        }
        throw FormatError("the string's length is out of range");
    }

    std::string Text(std::size_t length)
    {
        if (length > stream.size() - at)
            throw FormatError("the record stream ends inside the string");
        std::string text(reinterpret_cast<const char*>(stream.data() + at), length);
        at += length;
        return text;
    }

private:
    std::span<const std::uint8_t> stream;
    std::size_t at { 0 };
};

void Expect(std::uint8_t found, std::uint8_t wanted, const char* what)
{
    if (found != wanted)
        throw FormatError(std::string("the record stream does not hold ") + what);
}

} // namespace

std::vector<std::uint8_t> WriteString(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        throw FormatError("a string of the record stream holds at most 2 GiB");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() + 28);
    out.push_back(SERIALIZATION_HEADER);
    PutInt32(out, 1);
    PutInt32(out, -1);
    PutInt32(out, MAJOR_VERSION);
    PutInt32(out, MINOR_VERSION);
    out.push_back(BINARY_OBJECT_STRING);
    PutInt32(out, 1);
    for (auto length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
        if (length < 0x80) {
            out.push_back(static_cast<std::uint8_t>(length));
            break;
        }
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
    }
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(MESSAGE_END);
    return out;
}

std::string ReadString(std::span<const std::uint8_t> stream)
{
    Reader reader(stream);
    Expect(reader.Byte(), SERIALIZATION_HEADER, "a serialisation header");
    reader.Int32(); // root id
    reader.Int32(); // header id
    if (reader.Int32() != MAJOR_VERSION || reader.Int32() != MINOR_VERSION)
        throw FormatError("the record stream has another version");
    Expect(reader.Byte(), BINARY_OBJECT_STRING, "a string");
    reader.Int32(); // object id
    std::string text = reader.Text(reader.Length());
    Expect(reader.Byte(), MESSAGE_END, "a message end after its string");
    return text;
}

} // namespace Ovo::Nrbf
