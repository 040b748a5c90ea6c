/*
 * Turns a record's JSON text into a file and back, and ties each opened record to the app's quit
 * and pause. Writing enciphers the text, wraps it as a stream and replaces the file; reading
 * undoes this in reverse. The path and the registration of saves are handled on the calling
 * thread, while loading and writing run inside RunOnWorker. A file is overwritten with defaults
 * only when it is known to be absent or has been moved aside.
 */
#include "timeline/framework/File.h"

#include "platform/engine/Resources.h"
#include "timeline/framework/Cryptography.h"
#include "timeline/framework/Nrbf.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace Ovo {

namespace fs = std::filesystem;
using Velto::Platform::Log;

namespace Detail {

// An exception that left the thread's function would end the program, so it is caught there,
// carried over in `failure` and raised again for the caller.
void RunOnWorker(const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // The join must come before `failure` is read: it makes the worker's write visible here, and
    // keeps the locals that `work` refers to alive until it is done.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

// For type Data, file name "slot1" and type ".qv" the file is "(Data)slot1.qv". The type name
// keeps records of different types with equal file names apart.
fs::path RecordPath(std::string_view typeName, const std::string& fileName)
{
    const Device& device = Device::Require();
    // Appended piece by piece: "(" + std::string(...) trips a false -Wrestrict of g++ 12.
    std::string name;
    name.append("(").append(typeName).append(")").append(fileName).append(device.fileType);
    return device.filePath(name);
}

std::string ReadRecordText(const fs::path& path)
{
    const auto bytes = Velto::Platform::ReadFileBytes(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path.string());
    return Cryptography::Decrypt(Nrbf::ReadString(*bytes));
}

bool WriteRecordText(const fs::path& path, std::string_view json)
{
    const std::vector<std::uint8_t> stream = Nrbf::WriteString(Cryptography::Encrypt(json));
    if (Velto::Platform::WriteFileAtomically(path, stream.data(), stream.size()))
        return true;
    Log::Error("The record could not be saved; its file keeps the last record saved: " + path.string());
    return false;
}

namespace {

// Moves an unreadable record file aside as "<name>.damaged-N", with the first N not yet taken,
// so the player's data is never lost to the defaults. Empty when it could not be moved.
fs::path KeepDamaged(const fs::path& path)
{
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        fs::path kept = path;
        kept += ".damaged-" + std::to_string(n);
        // A name that cannot be checked counts as taken, since a rename may replace an existing
        // file.
        if (fs::exists(kept, error) || error)
            continue;
        fs::rename(path, kept, error);
        return error ? fs::path() : kept;
    }
    return {};
}

} // namespace

// The caller's record already holds the defaults, so returning without a call to `parse` that
// succeeds leaves it with them.
void LoadOrCreate(const fs::path& path, const std::string& defaultText, bool logErrors, const std::function<void(std::string_view)>& parse)
{
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (error) {
        // Whatever is there may be the player's record: never write the defaults over it.
        Log::Error("The record file cannot be looked at (" + error.message() + "); playing on with the defaults: " + path.string());
        return;
    }
    if (exists) {
        try {
            // Reading, deciphering and parsing share one try block, so a failure in any of them
            // sends the file down the same path.
            parse(ReadRecordText(path));
            return;
        } catch (const std::exception& failure) {
            if (logErrors)
                Log::Error("Can't deserialize, file format not found.\nAttemping create another file... ");
            const fs::path kept = KeepDamaged(path);
            if (kept.empty()) {
                // Writing the defaults over it would lose it: play on with the defaults in memory.
                Log::Error("An unreadable record file could not be moved aside and is left as it is: " + path.string());
                return;
            }
            Log::Warning("An unreadable record file (" + std::string(failure.what()) + ") was kept as " + kept.string());
        }
    }
    WriteRecordText(path, defaultText);
}

void LogInfo(const std::string& text)
{
    if (Device::Logs(LogType::Info))
        Log::Info(text);
}

// The first registration for a path stands. Its `save` holds the record it was made with, which so
// lives as long as the relay's handlers.
void RegisterSaves(const fs::path& path, std::function<bool()> save)
{
    FileDelegate& relay = FileDelegate::instance();
    const std::string name = path.string();
    if (std::find(relay.openedFiles.begin(), relay.openedFiles.end(), name) != relay.openedFiles.end())
        return;
    relay.openedFiles.push_back(name);
    relay.onQuit.push_back([save, name] {
        LogInfo("File saved, event OnQuit\n" + name);
        save();
    });
    // Decided once, at registration: a later change of saveEvent does not add or remove the pause
    // handler.
    const Device* device = Device::instance();
    if (device && HasFlag(device->saveEvent, SaveEvent::OnPause))
        relay.onPause.push_back([save, name](bool paused) {
            if (!paused)
                return;
            LogInfo("File saved, event OnPause\n" + name);
            save();
        });
}

} // namespace Detail

void File::Delete(const fs::path& path)
{
    // The error code form keeps a failed removal from raising.
    std::error_code error;
    fs::remove(path, error);
}

} // namespace Ovo
