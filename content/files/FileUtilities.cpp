/*
 * Reads, writes and deletes files by a path that is either absolute or relative to the writable
 * folder, with optional encryption and JSON handling on top. The password and record functions go
 * through the plain load and save, so path rules and atomic writing are settled in one place. An
 * empty path does nothing, and an absent file reads as none, but a failed write throws. A file
 * must be read with the password it was written with, because nothing in it records whether it is
 * encrypted.
 */
#include "content/files/FileUtilities.h"

#include "content/files/EncryptionHelper.h"
#include "content/files/SecretSettings.h"
#include "platform/core/JsonDepth.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Resources.h"

#include <stdexcept>
#include <system_error>

namespace Velto::Pellora {

namespace fs = std::filesystem;
using Platform::Log;

std::string FileUtilities::GetWritablePath(std::string_view relativeFilePath) const
{
    return writableFolder.string() + "/" + std::string(relativeFilePath);
}

fs::path FileUtilities::Resolve(std::string_view filePath, bool isAbsolutePath) const
{
    return isAbsolutePath ? fs::path(std::string(filePath)) : fs::path(GetWritablePath(filePath));
}

std::optional<std::vector<std::uint8_t>> FileUtilities::LoadFile(std::string_view filePath, bool isAbsolutePath) const
{
    if (filePath.empty())
        return std::nullopt;
    fs::path path = Resolve(filePath, isAbsolutePath);
    std::error_code error;
    // Folders and paths that can't be examined are turned away here without an exception.
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    return Platform::ReadFileBytes(path);
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) const
{
    std::error_code error;
    return !filePath.empty() && fs::is_regular_file(Resolve(filePath, isAbsolutePath), error);
}

// Returns the full path written. None means only that the path was empty; a failed write raises
// `runtime_error`, so callers can't mistake one for the other.
std::optional<std::string> FileUtilities::SaveFile(std::span<const std::uint8_t> bytes, std::string_view filePath, bool isAbsolutePath) const
{
    if (filePath.empty())
        return std::nullopt;
    fs::path path = Resolve(filePath, isAbsolutePath);
    if (!Platform::WriteFileAtomically(path, bytes.data(), bytes.size()))
        throw std::runtime_error("Cannot write " + path.string());
    return path.string();
}

void FileUtilities::DeleteFile(std::string_view filePath, bool isAbsolutePath) const
{
    // An empty relative path would resolve to the writable folder itself, which `remove` could
    // delete if it were empty.
    if (filePath.empty())
        return;
    std::error_code error;
    fs::remove(Resolve(filePath, isAbsolutePath), error);
}

std::optional<std::string> FileUtilities::SaveFileWithPassword(std::string_view content, std::string_view filePath, std::string_view password,
    bool isAbsolutePath) const
{
    if (password.empty())
        return SaveFile(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()), filePath, isAbsolutePath);
    // Base64 keeps the stored file plain text. Four ASCII letters become 8 bytes of UTF-16LE,
    // padded to one cipher block of 16 before encoding.
    std::string text = Platform::Crypto::Base64Encode(EncryptionHelper::Encrypt(content, password, SecretSettings::FILE_SALT));
    return SaveFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), filePath, isAbsolutePath);
}

// A `CryptoError` from decrypting isn't caught here or in `LoadRecordText`, so it reaches their
// callers. With a password, empty plain text counts as none; without one, an empty file gives an
// empty string.
std::optional<std::string> FileUtilities::LoadFileWithPassword(std::string_view filePath, std::string_view password, bool isAbsolutePath) const
{
    auto bytes = LoadFile(filePath, isAbsolutePath);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (password.empty())
        return text;
    std::string plain = EncryptionHelper::Decrypt(Platform::Crypto::Base64Decode(text), password, SecretSettings::FILE_SALT);
    if (plain.empty())
        return std::nullopt;
    return plain;
}

std::optional<std::string> FileUtilities::LoadRecordText(std::string_view fileName, std::string_view password, bool isAbsolutePath) const
{
    if (!IsFileExist(fileName, isAbsolutePath)) {
        Log::Info(std::string(fileName) + " not exist, returning null");
        return std::nullopt;
    }
    auto text = LoadFileWithPassword(fileName, password, isAbsolutePath);
    // Without a password, none can only mean that the load failed, so there is no decryption to
    // warn about.
    if (!text && !password.empty())
        Log::Warning("Can't decrypt file " + std::string(fileName));
    return text;
}

// Checks syntax only: any valid JSON passes, even a bare number, so the caller must still check
// the shape.
std::optional<Json> FileUtilities::ParseRecordJson(std::string_view text)
{
    if (text.empty()) {
        Log::Warning("Trying to de-serialize object from empty text T_T, wtf man?");
        return std::nullopt;
    }
    Json json = Platform::ParseJsonOrDiscarded<Json>(text);
    if (json.is_discarded()) {
        Log::Error("Cannot read record: the text is not JSON");
        return std::nullopt;
    }
    return json;
}

// Writes one compact line and leaves non-ASCII characters unescaped. The `replace` handler puts
// U+FFFD in place of invalid UTF-8, where the default would throw and stop the save.
std::string FileUtilities::ToJsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace Velto::Pellora
