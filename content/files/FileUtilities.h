#pragma once
// Whole-file reading and writing in the game's writable folder, and records kept there as JSON
// text, optionally password-protected. Cheap to make: it holds only the folder, which the game
// takes from the engine's data folder at start-up and tests point at a temporary one.
//
// Paths are relative to the writable folder unless the call says they are absolute. Writes go
// through a temporary file and a rename, so a crash leaves the old file or the new one, never half.

#include "tilegame/model/Json.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

class FileUtilities {
public:
    explicit FileUtilities(std::filesystem::path writableFolder) : writableFolder(std::move(writableFolder)) {}

    const std::filesystem::path& WritableFolder() const { return writableFolder; }
    std::string GetWritablePath(std::string_view relativeFilePath) const;

    // None for an empty path or a missing file.
    std::optional<std::vector<std::uint8_t>> LoadFile(std::string_view filePath, bool isAbsolutePath = false) const;
    bool IsFileExist(std::string_view filePath, bool isAbsolutePath = false) const;
    // Creates the folder when missing and replaces any old file; returns the full path written,
    // none for an empty path. A failed write raises std::runtime_error.
    std::optional<std::string> SaveFile(std::span<const std::uint8_t> bytes, std::string_view filePath, bool isAbsolutePath = false) const;
    void DeleteFile(std::string_view filePath, bool isAbsolutePath = false) const;

    // Text files; with a non-empty password the file holds the Base64 of the cipher bytes. A wrong
    // password or damaged content raises Platform::Crypto::CryptoError on loading.
    std::optional<std::string> SaveFileWithPassword(std::string_view content, std::string_view filePath, std::string_view password,
        bool isAbsolutePath = false) const;
    std::optional<std::string> LoadFileWithPassword(std::string_view filePath, std::string_view password, bool isAbsolutePath = false) const;

    // Records: any type with nlohmann to_json/from_json over Json.
    template<typename T>
    void SerializeObjectToFile(const T* data, std::string_view fileName, std::string_view password, bool isAbsoluteFilePath = false) const
    {
        if (data)
            SaveFileWithPassword(ToJsonText(Json(*data)), fileName, password, isAbsoluteFilePath);
    }

    template<typename T>
    std::optional<T> DeserializeObjectFromFile(std::string_view fileName, std::string_view password, bool isAbsolutePath = false) const
    {
        auto text = LoadRecordText(fileName, password, isAbsolutePath);
        return text ? DeserializeObjectFromText<T>(*text) : std::nullopt;
    }

    // None, with a log line, for empty text and for text that is not JSON of the record: a
    // damaged file then reads as a missing one instead of stopping the game.
    template<typename T>
    static std::optional<T> DeserializeObjectFromText(std::string_view text)
    {
        auto json = ParseRecordJson(text);
        if (!json)
            return std::nullopt;
        try {
            return json->template get<T>();
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("Cannot read record: ") + error.what());
            return std::nullopt;
        }
    }

    // Compact JSON; text that is not valid UTF-8 inside strings is replaced, never refused.
    static std::string ToJsonText(const Json& json);

private:
    std::filesystem::path Resolve(std::string_view filePath, bool isAbsolutePath) const;
    std::optional<std::string> LoadRecordText(std::string_view fileName, std::string_view password, bool isAbsolutePath) const;
    static std::optional<Json> ParseRecordJson(std::string_view text);

    std::filesystem::path writableFolder;
};

} // namespace Velto::Pellora
