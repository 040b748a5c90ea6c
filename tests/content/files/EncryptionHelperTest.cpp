#include "content/files/EncryptionHelper.h"
#include "content/files/SecretSettings.h"
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Velto::Pellora {
namespace {

namespace Crypto = Platform::Crypto;

TEST(EncryptionHelperTest, MatchesTheDerivationAndCipherOfTheFileFormat)
{
    // Known answer built from the format's parts: PBKDF2-HMAC-SHA1 x1000 over the UTF-8 password
    // and UTF-16LE salt, key = first 32 bytes, IV = first 16, AES-256-CBC over UTF-16LE text.
    const std::u16string_view salt = u"saltsalt";
    auto cipher = EncryptionHelper::Encrypt("hi", "pw", salt);
    std::vector<std::uint8_t> saltBytes { 's', 0, 'a', 0, 'l', 0, 't', 0, 's', 0, 'a', 0, 'l', 0, 't', 0 };
    std::vector<std::uint8_t> password { 'p', 'w' };
    auto key = Crypto::Pbkdf2HmacSha1(password, saltBytes, 1000, 32);
    std::vector<std::uint8_t> plain { 'h', 0, 'i', 0 };
    EXPECT_EQ(cipher, Crypto::AesCbcEncrypt(key, std::span(key).first(16), plain));
    EXPECT_EQ(cipher.size(), 16u);
    EXPECT_EQ(EncryptionHelper::Decrypt(cipher, "pw", salt), "hi");
    EXPECT_THROW(EncryptionHelper::Encrypt("hi", "pw", u"abc"), Crypto::CryptoError);
    EXPECT_GE(SecretSettings::FILE_SALT.size(), 4u);
}

} // namespace
} // namespace Velto::Pellora
