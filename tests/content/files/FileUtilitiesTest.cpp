#include "content/files/EncryptionHelper.h"
#include "content/files/FileUtilities.h"
#include "content/files/SecretSettings.h"
#include "content/files/StringExtensions.h"
#include "platform/crypto/Crypto.h"
#include "tests/support/TempDir.h"
#include "tilegame/model/SongDataModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Velto::Pellora {
namespace {

namespace Crypto = Platform::Crypto;

class FileUtilitiesTest : public ::testing::Test {
protected:
    std::string ReadRaw(const std::string& relative)
    {
        std::ifstream in(dir / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    Testing::TempDir dir;
    FileUtilities files { dir.Path() };
    Platform::LogCapture log;
};

TEST_F(FileUtilitiesTest, SavesLoadsAndDeletesWholeFilesUnderTheWritableFolder)
{
    std::vector<std::uint8_t> bytes { 0, 1, 2, 255 };
    auto written = files.SaveFile(bytes, "cache/deep/a.bin");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, dir.Path().string() + "/cache/deep/a.bin");
    EXPECT_EQ(files.LoadFile("cache/deep/a.bin"), bytes);
    EXPECT_EQ(files.LoadFile(*written, true), bytes);
    EXPECT_TRUE(files.IsFileExist("cache/deep/a.bin"));

    files.SaveFile(std::vector<std::uint8_t> { 9 }, "cache/deep/a.bin");
    EXPECT_EQ(files.LoadFile("cache/deep/a.bin"), std::vector<std::uint8_t> { 9 });
    // Only the file itself is left: the temporary of the atomic write is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "cache/deep"), {}), 1);

    files.DeleteFile("cache/deep/a.bin");
    EXPECT_FALSE(files.IsFileExist("cache/deep/a.bin"));
    EXPECT_FALSE(files.LoadFile("cache/deep/a.bin"));
    files.DeleteFile("cache/deep/a.bin"); // a missing file is no error
}

TEST_F(FileUtilitiesTest, EmptyPathsDoNothing)
{
    EXPECT_FALSE(files.SaveFile(std::vector<std::uint8_t> { 1 }, ""));
    EXPECT_FALSE(files.LoadFile(""));
    EXPECT_FALSE(files.IsFileExist(""));
    EXPECT_FALSE(files.SaveFileWithPassword("x", "", "pw"));
}

TEST_F(FileUtilitiesTest, AFailedWriteIsRaised)
{
    files.SaveFile(std::vector<std::uint8_t> { 1 }, "blocker");
    EXPECT_THROW(files.SaveFile(std::vector<std::uint8_t> { 1 }, "blocker/inside.bin"), std::runtime_error);
}

TEST_F(FileUtilitiesTest, PasswordTextRoundTripsAndIsBase64OnDisk)
{
    const std::string text = "{\"name\":\"Đường xa – 東京 🎹\"}";
    files.SaveFileWithPassword(text, "user", "s3cret");
    std::string raw = ReadRaw("user");
    EXPECT_EQ(raw.find("name"), std::string::npos);
    EXPECT_EQ(raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(files.LoadFileWithPassword("user", "s3cret"), text);
    // The cipher sees UTF-16LE: 27 code units (the emoji takes two) are 54 bytes, padded to 64.
    EXPECT_EQ(Crypto::Base64Decode(raw).size(), 64u);

    EXPECT_THROW(files.LoadFileWithPassword("user", "wrong"), Crypto::CryptoError);
    files.SaveFile(std::vector<std::uint8_t> { '!', '!' }, "user");
    EXPECT_THROW(files.LoadFileWithPassword("user", "s3cret"), Crypto::CryptoError);
}

TEST_F(FileUtilitiesTest, WithoutPasswordTheFileIsPlainUtf8Json)
{
    SongDataModel song;
    song.name = "Ánh sáng";
    song.speedPerStar = std::vector<float> { 1.0f, 1.5f };
    files.SerializeObjectToFile(&song, "song.json", "");
    EXPECT_EQ(ReadRaw("song.json").substr(0, 7), "{\"ID\":0");
    EXPECT_EQ(files.DeserializeObjectFromFile<SongDataModel>("song.json", ""), song);

    files.SerializeObjectToFile(&song, "song.protected", "pw");
    EXPECT_EQ(files.DeserializeObjectFromFile<SongDataModel>("song.protected", "pw"), song);

    files.SerializeObjectToFile<SongDataModel>(nullptr, "none.json", "");
    EXPECT_FALSE(files.IsFileExist("none.json"));
}

TEST_F(FileUtilitiesTest, MissingEmptyAndDamagedRecordsReadAsNoneWithALogLine)
{
    EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("absent", ""));
    EXPECT_TRUE(log.Contains("absent not exist, returning null"));

    files.SaveFile(std::vector<std::uint8_t> {}, "empty");
    EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("empty", ""));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Trying to de-serialize object from empty text T_T, wtf man?"));

    files.SaveFileWithPassword("", "blank", "pw"); // decrypts to nothing
    EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("blank", "pw"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Can't decrypt file blank"));

    for (std::string damaged : { "{\"ID\": 3", "[1,2]", "{\"ID\": \"three\"}" }) {
        files.SaveFileWithPassword(damaged, "damaged", "");
        EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("damaged", "")) << damaged;
    }
}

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

TEST(StringExtensionsTest, StripsVietnameseAccentsOnly)
{
    EXPECT_EQ(StringExtensions::StripVietnameseAccent("Đường"), "Duong");
    EXPECT_EQ(StringExtensions::Sanitize("Ánh sáng"), "Anh sang");
    EXPECT_EQ(StringExtensions::Sanitize("Ỹ ỹ Ự ự ị Ị ẵ Ẵ ễ Ễ ỡ Ỡ"), "Y y U u i I a A e E o O");
    EXPECT_EQ(StringExtensions::Sanitize("Café ñ 東京 \xFF"), "Cafe ñ 東京 \xFF"); // é is row 3; other letters stay
}

} // namespace
} // namespace Velto::Pellora
