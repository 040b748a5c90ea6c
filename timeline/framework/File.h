#pragma once
// The record store's file operations. A record file holds the record's JSON text (Json.h),
// enciphered (Cryptography.h), wrapped as one string in a record stream (Nrbf.h). It is named
// "(" + the record type's simple name + ")" + fileName + the Device asset's fileType, in the
// engine's persistent data folder: (Data).qv, (PlayerPrefs).qv.
//
//     std::shared_ptr<Data> data = Ovo::File::Open<Data>("");  // read, or made with defaults
//     Ovo::File::Save(*data);                                   // false (logged) when it failed
//
// Open reads the file, or, when there is none, writes the default record there. A file that
// cannot be read (not a record stream, bad cipher or JSON text) is moved aside as
// "<name>.damaged-N", never over an earlier copy, and the defaults are written in its place.
// Each path is registered once with FileDelegate, which saves the record at every quit and,
// when the Device asset says OnPause, at every move to the background.
//
// A save writes a temporary file in the same folder and renames it over the old one, so a
// crash leaves the old record or the new one. A failed write is logged and leaves the old file
// whole; the game goes on with the record in memory.
//
// File work runs on a worker thread that the calling (main) thread starts and waits for at
// once, so every operation is synchronous for its caller. The worker touches only the path,
// the text and the log; everything of the engine is read on the calling thread.

#include "platform/core/Log.h"
#include "timeline/framework/Device.h"
#include "timeline/framework/FileDelegate.h"
#include "timeline/framework/Json.h"
#include "timeline/framework/TypeName.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ovo {

namespace Detail {
// Runs `work` on a new thread and waits for it; an exception it raises is raised here.
void RunOnWorker(const std::function<void()>& work);
// "(" + typeName + ")" + fileName + fileType, in the persistent data folder (Device asset).
std::filesystem::path RecordPath(std::string_view typeName, const std::string& fileName);
// On the worker: reads the file through `parse`, or (no file, or a damaged one, kept aside)
// writes `defaultText` there. `parse` raises on text it cannot take.
void LoadOrCreate(const std::filesystem::path& path, const std::string& defaultText, bool logErrors,
    const std::function<void(std::string_view)>& parse);
// The JSON text a record file holds; raises on a file that is not a readable record stream.
std::string ReadRecordText(const std::filesystem::path& path);
// Writes the record file atomically; false (logged) when it could not be written.
bool WriteRecordText(const std::filesystem::path& path, std::string_view json);
// Registers the saves of a newly opened path with FileDelegate, once per path.
void RegisterSaves(const std::filesystem::path& path, std::function<bool()> save);
void LogInfo(const std::string& text);
} // namespace Detail

class File {
public:
    template<typename T>
    static std::shared_ptr<T> Open(const std::string& fileName)
    {
        const std::filesystem::path path = Detail::RecordPath(SimpleTypeName<T>(), fileName);
        auto record = std::make_shared<T>();
        FileDelegate::Init();
        const std::string defaults = JsonText(*record);
        const bool logErrors = Device::Logs(LogType::Error);
        Detail::RunOnWorker([&] {
            Detail::LoadOrCreate(path, defaults, logErrors, [&](std::string_view json) {
                T loaded;
                ReadJsonText(json, loaded);
                *record = std::move(loaded);
            });
        });
        record->path(path);
        Detail::RegisterSaves(path, [record] { return Save(*record); });
        Detail::LogInfo("File Openned.\n" + path.string());
        return record;
    }

    template<typename T>
    static bool Save(const T& record)
    {
        const std::string json = JsonText(record);
        bool written = false;
        Detail::RunOnWorker([&] { written = Detail::WriteRecordText(record.path(), json); });
        return written;
    }

    // Deletes the file; a missing file is no error.
    static void Delete(const std::filesystem::path& path);
};

} // namespace Ovo
