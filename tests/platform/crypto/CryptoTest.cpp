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
    auto key = Crypto::Pbkdf2HmacSha1(std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()),
        std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()), 2, 20);
    std::vector<std::uint8_t> expected { 0xea, 0x6c, 0x01, 0x4d, 0xc7, 0x2d, 0x6f, 0x8c, 0xcd, 0x1e, 0xd9, 0x2a, 0xce, 0x1d,
        0x41, 0xf0, 0xd8, 0xde, 0x89, 0x57 };
    EXPECT_EQ(key, expected);
}

TEST(CryptoTest, Base64RoundTripsAndRefusesWhatIsNotBase64)
{
    for (std::size_t n = 0; n < 8; ++n) {
        std::vector<std::uint8_t> data(n);
        for (std::size_t i = 0; i < n; ++i)
            data[i] = static_cast<std::uint8_t>(250 + i);
        EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(data)), data) << n;
    }
    EXPECT_EQ(Crypto::Base64Encode(std::vector<std::uint8_t> { 'f', 'o', 'o', 'b' }), "Zm9vYg==");
    EXPECT_EQ(Crypto::Base64Decode("Zm9v\r\nYg==\n"), (std::vector<std::uint8_t> { 'f', 'o', 'o', 'b' }));
    for (const char* bad : { "Zm9", "Zm9v!A==", "Zg==Zg==", "Z===", "====" })
        EXPECT_THROW(Crypto::Base64Decode(bad), Crypto::CryptoError) << bad;
}

} // namespace
} // namespace Velto::Platform
