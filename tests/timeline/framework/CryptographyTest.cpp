// The record cipher and the record stream. Their agreement with an independent implementation
// of the file format is checked on the committed fixtures (RecordStoreTest).

#include "platform/crypto/Crypto.h"
#include "timeline/framework/Cryptography.h"
#include "timeline/framework/Nrbf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ovo {
namespace {

using Velto::Platform::Crypto::Base64Decode;
using Velto::Platform::Crypto::CryptoError;

// Checks two layers separately: Cryptography turns text into Base64 of whole 16-byte blocks and
// back, and Nrbf wraps one string into a byte stream and reads it again. For both, a round trip
// must return the text, apart from NULs at its end in the cipher, and malformed input must throw.
TEST(CryptographyTest, DecryptGivesBackWhatWasEncryptedFilledToWholeBlocksWithZeros)
{
    const std::string texts[] = { "", "a", std::string(15, 'x'), std::string(16, 'y'), std::string(17, 'z'), R"({"lastOfflineTime":{"Year":2024}})",
        "みどりのかぜ" };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string cipher = Cryptography::Encrypt(text);
        // Rounds the byte count up to a multiple of 16: 0 stays 0, 1 and 16 give 16, 17 gives 32.
        // A text that already fills its blocks gets no extra one.
        EXPECT_EQ(Base64Decode(cipher).size(), (text.size() + 15) / 16 * 16);
        EXPECT_EQ(Cryptography::Decrypt(cipher), text);
        EXPECT_EQ(Cryptography::Encrypt(text), cipher) << "a fixed key and vector";
    }
    EXPECT_NE(Cryptography::Encrypt("a"), Cryptography::Encrypt("b"));
}

TEST(CryptographyTest, TrailingNulCharactersOfTheTextAreLostToTheFill)
{
    // The explicit length keeps the NULs, which a plain literal would lose. Fill and trailing NULs
    // look alike after decryption, so both are cut off; a NUL between characters stays.
    EXPECT_EQ(Cryptography::Decrypt(Cryptography::Encrypt(std::string("abc\0\0", 5))), "abc");
    EXPECT_EQ(Cryptography::Decrypt(Cryptography::Encrypt(std::string("a\0b", 3))), std::string("a\0b", 3));
}

TEST(CryptographyTest, CipherTextThatIsNotBase64OfWholeBlocksIsRefused)
{
    // QUJD is well-formed Base64, but four characters give three bytes, short of a block; the
    // other two hold characters outside the alphabet. Both failures raise the same error type.
    for (const char* bad : { "not base64!", "QUJD", "{\"Year\":1}" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Cryptography::Decrypt(bad), CryptoError);
    }
}

TEST(NrbfTest, AStringIsWrappedInTheHeaderTheObjectStringAndTheMessageEnd)
{
    const std::vector<std::uint8_t> prefix { 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x06, 0x01, 0x00, 0x00, 0x00 };
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> lengthBytes;
    };
    // The lengths sit around the steps to another byte: seven bits go in each byte, lowest first,
    // and the top bit says that more follow, so 128 is 0x80 0x01.
    const Case cases[] = {
        { 0, { 0x00 } },
        { 127, { 0x7F } },
        { 128, { 0x80, 0x01 } },
        { 16383, { 0xFF, 0x7F } },
        { 16384, { 0x80, 0x80, 0x01 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.length);
        const std::string text(test.length, 'Q');
        const std::vector<std::uint8_t> stream = Nrbf::WriteString(text);
        std::vector<std::uint8_t> expected = prefix;
        expected.insert(expected.end(), test.lengthBytes.begin(), test.lengthBytes.end());
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0x0B);
        EXPECT_EQ(stream, expected);
        EXPECT_EQ(Nrbf::ReadString(stream), text);
    }
}

TEST(NrbfTest, AnythingButAStreamOfOneStringIsRefused)
{
    const std::vector<std::uint8_t> good = Nrbf::WriteString("abc");
    // Works on a copy, so each case made with it differs from a good stream in a single byte.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        auto stream = good;
        stream[at] = value;
        return stream;
    };
    const std::string json = R"({"lastOfflineTime":{}})";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
    };
    const Case cases[] = {
        { "empty", {} },
        { "plain JSON", std::vector<std::uint8_t>(json.begin(), json.end()) },
        { "another major version", changed(9, 2) },
        { "another minor version", changed(13, 1) },
        { "an object that is not a string", changed(17, 5) },
        { "a string longer than the stream", changed(22, 40) },
        { "no message end", std::vector<std::uint8_t>(good.begin(), good.end() - 1) },
        { "another record after the string", changed(good.size() - 1, 6) },
        { "a length of six bytes",
            [] {
                std::vector<std::uint8_t> stream = Nrbf::WriteString("");
                // Keeps the 22 bytes before the length, then adds a length of six bytes, one more
                // than a 32-bit number needs at seven bits each.
                stream.resize(22);
                stream.insert(stream.end(), { 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 });
                return stream;
            }() },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_THROW(Nrbf::ReadString(test.stream), Nrbf::FormatError);
    }
}

} // namespace
} // namespace Ovo
