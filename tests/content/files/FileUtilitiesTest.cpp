/*
 * Runs FileUtilities in a temporary folder with raw bytes, password-protected text and JSON
 * records. Protected text is encrypted and written as Base64, and loading undoes both steps; an
 * empty password leaves the text plain. Failed writes and failed decryption are raised as
 * exceptions, while missing, empty or damaged records read as no value. A last test, apart from
 * the fixture, covers the stripping of accents.
 */
#include "content/files/FileUtilities.h"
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
    // Reads with a plain stream instead of the class under test, so the checks see the bytes
    // exactly as they lie on disk.
    std::string ReadRaw(const std::string& relative)
    {
        std::ifstream in(dir / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The folder must be declared before files, which takes its path when it is built.
    Testing::TempDir dir;
    FileUtilities files { dir.Path() };
    Platform::LogCapture log;
};

TEST_F(FileUtilitiesTest, SavesLoadsAndDeletesWholeFilesUnderTheWritableFolder)
{
    std::vector<std::uint8_t> bytes { 0, 1, 2, 255 };
    auto written = files.SaveFile(bytes, "cache/deep/a.bin");
    ASSERT_TRUE(written);
    // Saving takes a relative path, creates the folders it lacks and returns the full path.
    EXPECT_EQ(*written, dir.Path().string() + "/cache/deep/a.bin");
    EXPECT_EQ(files.LoadFile("cache/deep/a.bin"), bytes);
    // The true marks the path as a full one, so the writable folder is not put in front of it
    // again.
    EXPECT_EQ(files.LoadFile(*written, true), bytes);
    EXPECT_TRUE(files.IsFileExist("cache/deep/a.bin"));

    // One byte replaces four, which shows that the old content is dropped and not just overwritten
    // at its start.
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
    // A file named blocker stands where the next path needs a folder. The folder cannot be
    // created, so the write fails.
    files.SaveFile(std::vector<std::uint8_t> { 1 }, "blocker");
    EXPECT_THROW(files.SaveFile(std::vector<std::uint8_t> { 1 }, "blocker/inside.bin"), std::runtime_error);
}

TEST_F(FileUtilitiesTest, PasswordTextRoundTripsAndIsBase64OnDisk)
{
    const std::string text = "{\"name\":\"Đường xa – 東京 🎹\"}";
    files.SaveFileWithPassword(text, "user", "s3cret");
    std::string raw = ReadRaw("user");
    // The JSON key must not be readable in the file, and the next check allows nothing outside the
    // Base64 alphabet, line breaks included.
    EXPECT_EQ(raw.find("name"), std::string::npos);
    EXPECT_EQ(raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(files.LoadFileWithPassword("user", "s3cret"), text);
    // The cipher sees UTF-16LE: 27 code units (the emoji takes two) are 54 bytes, padded to 64.
    EXPECT_EQ(Crypto::Base64Decode(raw).size(), 64u);

    // Another password gives another key. The failure is raised, so the caller never gets garbled
    // text as if it were a result.
    EXPECT_THROW(files.LoadFileWithPassword("user", "wrong"), Crypto::CryptoError);
    // An exclamation mark is not a Base64 character, so this fails before any decryption, with the
    // same type of error.
    files.SaveFile(std::vector<std::uint8_t> { '!', '!' }, "user");
    EXPECT_THROW(files.LoadFileWithPassword("user", "s3cret"), Crypto::CryptoError);
}

TEST_F(FileUtilitiesTest, WithoutPasswordTheFileIsPlainUtf8Json)
{
    SongDataModel song;
    song.name = "Ánh sáng";
    song.speedPerStar = std::vector<float> { 1.0f, 1.5f };
    files.SerializeObjectToFile(&song, "song.json", "");
    // Pins the compact form without spaces, with ID as the first key and 0 as its default.
    EXPECT_EQ(ReadRaw("song.json").substr(0, 7), "{\"ID\":0");
    EXPECT_EQ(files.DeserializeObjectFromFile<SongDataModel>("song.json", ""), song);

    files.SerializeObjectToFile(&song, "song.protected", "pw");
    EXPECT_EQ(files.DeserializeObjectFromFile<SongDataModel>("song.protected", "pw"), song);

    // A null object writes no file. The type has to be named here because it cannot be deduced
    // from nullptr.
    files.SerializeObjectToFile<SongDataModel>(nullptr, "none.json", "");
    EXPECT_FALSE(files.IsFileExist("none.json"));
}

TEST_F(FileUtilitiesTest, MissingEmptyAndDamagedRecordsReadAsNoneWithALogLine)
{
    EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("absent", ""));
    EXPECT_TRUE(log.Contains("absent not exist, returning null"));

    // This file exists but holds nothing, so it gets a different log line from a missing one.
    files.SaveFile(std::vector<std::uint8_t> {}, "empty");
    EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("empty", ""));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Trying to de-serialize object from empty text T_T, wtf man?"));

    // Encrypting an empty text still yields one block of padding, so the file has content and only
    // the decrypted text is empty.
    files.SaveFileWithPassword("", "blank", "pw"); // decrypts to nothing
    EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("blank", "pw"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Can't decrypt file blank"));

    // JSON cut short, an array in place of a record, and a word where a number belongs. The empty
    // password stores them as plain text, so it is the JSON reading that fails.
    for (std::string damaged : { "{\"ID\": 3", "[1,2]", "{\"ID\": \"three\"}" }) {
        files.SaveFileWithPassword(damaged, "damaged", "");
        EXPECT_FALSE(files.DeserializeObjectFromFile<SongDataModel>("damaged", "")) << damaged;
    }
}

TEST(StringExtensionsTest, StripsVietnameseAccentsOnly)
{
    EXPECT_EQ(StringExtensions::StripVietnameseAccent("Đường"), "Duong");
    EXPECT_EQ(StringExtensions::Sanitize("Ánh sáng"), "Anh sang");
    // Letters that carry two marks lose both at once, and upper and lower case stay apart.
    EXPECT_EQ(StringExtensions::Sanitize("Ỹ ỹ Ự ự ị Ị ẵ Ẵ ễ Ễ ỡ Ỡ"), "Y y U u i I a A e E o O");
    EXPECT_EQ(StringExtensions::Sanitize("Café ñ 東京 \xFF"), "Cafe ñ 東京 \xFF"); // é is row 3; other letters stay
}

} // namespace
} // namespace Velto::Pellora
