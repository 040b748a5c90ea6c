/*
 * Checks key derivation, Base64 and AES in CBC mode against known results and by reversing each
 * encoding. Input that cannot be decoded or decrypted must throw CryptoError rather than give
 * partial data.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Velto::Platform {
namespace {

TEST(CryptoTest, Pbkdf2MatchesTheRfc6070Vector)
{
    std::string password = "password", salt = "salt";
    // Two iterations and a 20-byte key, the length of one SHA-1 digest.
    auto key = Crypto::Pbkdf2HmacSha1(std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()),
        std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()), 2, 20);
    std::vector<std::uint8_t> expected { 0xea, 0x6c, 0x01, 0x4d, 0xc7, 0x2d, 0x6f, 0x8c, 0xcd, 0x1e, 0xd9, 0x2a, 0xce, 0x1d, 0x41, 0xf0, 0xd8, 0xde,
        0x89, 0x57 };
    EXPECT_EQ(key, expected);
}

TEST(CryptoTest, Base64RoundTripsAndRefusesWhatIsNotBase64)
{
    // Lengths 0 to 7 cover no data and every remainder of the three-byte groups. The values start
    // at 250, so the seventh byte wraps from 256 to 0.
    for (std::size_t n = 0; n < 8; ++n) {
        std::vector<std::uint8_t> data(n);
        for (std::size_t i = 0; i < n; ++i)
            data[i] = static_cast<std::uint8_t>(250 + i);
        EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(data)), data) << n;
    }
    EXPECT_EQ(Crypto::Base64Encode(std::vector<std::uint8_t> { 'f', 'o', 'o', 'b' }), "Zm9vYg==");
    // Line breaks within and after the text are skipped.
    EXPECT_EQ(Crypto::Base64Decode("Zm9v\r\nYg==\n"), (std::vector<std::uint8_t> { 'f', 'o', 'o', 'b' }));
    // In turn: a group cut short, a character outside the alphabet, data after the padding, and
    // two cases of too much padding.
    for (const char* bad : { "Zm9", "Zm9v!A==", "Zg==Zg==", "Z===", "====" })
        EXPECT_THROW(Crypto::Base64Decode(bad), Crypto::CryptoError) << bad;
}

TEST(CryptoTest, ZeroFilledCbcMatchesTheNistVectorAndFillsOnlyAPartialBlock)
{
    // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first block; the second cipher text is
    // `openssl enc -aes-256-cbc -nopad` of "hello" and eleven zero bytes under the same key.
    const std::vector<std::uint8_t> key { 0x60, 0x3d, 0xeb, 0x10, 0x15, 0xca, 0x71, 0xbe, 0x2b, 0x73, 0xae, 0xf0, 0x85, 0x7d, 0x77, 0x81, 0x1f, 0x35,
        0x2c, 0x07, 0x3b, 0x61, 0x08, 0xd7, 0x2d, 0x98, 0x10, 0xa3, 0x09, 0x14, 0xdf, 0xf4 };
    const std::vector<std::uint8_t> iv { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f };
    const std::vector<std::uint8_t> block { 0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96, 0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a };
    const std::vector<std::uint8_t> blockCipher { 0xf5, 0x8c, 0x4c, 0x04, 0xd6, 0xe5, 0xf1, 0xba, 0x77, 0x9e, 0xab, 0xfb, 0x5f, 0x7b, 0xfb, 0xd6 };
    // A full block gains no further block, unlike with PKCS#7 padding, which would add 16 bytes.
    EXPECT_EQ(Crypto::AesCbcEncryptZeroFilled(key, iv, block), blockCipher);
    EXPECT_EQ(Crypto::AesCbcDecryptUnpadded(key, iv, blockCipher), block);

    const std::vector<std::uint8_t> hello { 'h', 'e', 'l', 'l', 'o' };
    const std::vector<std::uint8_t> helloCipher { 0x76, 0x5b, 0xbc, 0xaf, 0x1a, 0x42, 0x49, 0x69, 0x95, 0xcc, 0x8b, 0x9c, 0xad, 0xc5, 0x7a, 0x20 };
    EXPECT_EQ(Crypto::AesCbcEncryptZeroFilled(key, iv, hello), helloCipher);
    // Decrypting cannot tell fill from data, so the five bytes come back as sixteen and the caller
    // has to know the real length.
    std::vector<std::uint8_t> filled = hello;
    filled.resize(16, 0);
    EXPECT_EQ(Crypto::AesCbcDecryptUnpadded(key, iv, helloCipher), filled) << "the fill stays";
    EXPECT_TRUE(Crypto::AesCbcEncryptZeroFilled(key, iv, {}).empty());
    // Cipher text must be whole blocks of 16 bytes, so 15 are refused.
    EXPECT_THROW(Crypto::AesCbcDecryptUnpadded(key, iv, std::vector<std::uint8_t>(15)), Crypto::CryptoError);
}

} // namespace
} // namespace Velto::Platform
