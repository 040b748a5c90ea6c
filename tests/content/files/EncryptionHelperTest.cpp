#include "content/files/EncryptionHelper.h"
#include "content/files/FileUtilities.h"
#include "content/files/SecretSettings.h"
#include "platform/crypto/Crypto.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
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

TEST(EncryptionHelperTest, ReadsAndWritesAFileMadeByAnIndependentWriterOfTheFormat)
{
    // Written by tools/make-cipher-vector (Python's hashlib and cryptography) with
    //     --password s3cret --salt <FILE_SALT> --text <the text below>
    // A wrong key derivation, IV, padding or text encoding here fails both ways.
    const std::filesystem::path fixture = std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "tests/content/files/data/known-answer.protected";
    const std::string text = "{\"name\":\"Đường xa – 東京 🎹\",\"notes\":[60,64,67]}";
    ASSERT_EQ(SecretSettings::FILE_SALT, u"Pell0ra-t1les/salt") << "the fixture was written with this salt";
    FileUtilities files { fixture.parent_path() };
    EXPECT_EQ(files.LoadFileWithPassword(fixture.string(), "s3cret", true), text);

    Testing::TempDir dir;
    FileUtilities written { dir.Path() };
    written.SaveFileWithPassword(text, "again", "s3cret");
    std::ifstream expected(fixture, std::ios::binary), actual(dir.Path() / "again", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(actual), {}), std::string(std::istreambuf_iterator<char>(expected), {}));
}

} // namespace
} // namespace Velto::Pellora
