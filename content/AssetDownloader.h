#pragma once
// Downloads files with progress reporting and a stall time-out, and keeps a versioned copy of
// every file fetched through DownloadAndCacheAsset in the writable folder, indexed by URL in a
// small protected file. A later request for the same URL and version reads the stored copy
// through a file:// request instead of the network.
//
// A process-wide single instance on a persistent object named "AssetDownloader"; its downloads
// are routines of that object, so they outlive the screen that asked for them, and callbacks
// arrive on later frames. Callbacks that are not given are skipped.

#include "content/DownloadedAssetDatabase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velto::Platform {
class WebRequest;
}

namespace Velto::Pellora {

// Bounds on one download, beyond the stall time-out: the body's size, and the least rate over a
// window as long as the time-out (a server trickling a byte now and then is never quiet, only
// slow). Zero: no bound.
struct DownloadLimits {
    std::uint64_t maxBytes { 0 };
    double minBytesPerSecond { 0 };
};

class AssetDownloader final : public Platform::Component {
public:
    static constexpr const char* DB_FILE = "0784336283551027100565";
    static constexpr const char* OBJECT_NAME = "AssetDownloader";
    static constexpr const char* TIMED_OUT_ERROR = "Request timed out";
    // Seconds between two looks at a running request's progress.
    static constexpr float waitWhenCheckProgress = 0.1f;

    using ProgressCallback = std::function<void(float)>;
    using FailCallback = std::function<void(const std::string&)>;
    using FinishedCallback = std::function<void(const Platform::WebRequest&)>;

    static AssetDownloader& Instance();

    // Loads the index once; a missing or unreadable index file starts an empty one.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    // Fetches `url` (through the stored copy when it has one of this version) and, on success,
    // stores the bytes under a file name taken from the URL, or made of digits with
    // hideRealFileName, before calling `finished`. `fail` gets the request's error text, or
    // "Request timed out" after `timeout` real seconds without progress or below the least rate.
    // The body streams to a temporary file beside the stored copy, so memory holds it only once
    // complete and within the bound; a failed or stopped download leaves nothing behind.
    // Stopping the returned routine aborts the download.
    // A `fetchAddress` other than empty is where the file is downloaded from in place of `url`
    // (a mirror of it); the index and the stored name still go by `url`, so the copy serves
    // whichever address it was fetched from.
    Platform::RoutineHandle DownloadAndCacheAsset(const std::string& url, int version, ProgressCallback progress, FailCallback fail,
        FinishedCallback finished, bool hideRealFileName, float timeout, DownloadLimits limits = {}, std::string fetchAddress = {});

    // The URL from its last "/" (kept) to the end; empty for an empty URL, the whole text when it
    // has no "/".
    static std::string ExtractFileNameFromURL(std::string_view url);
    // The stored name of a download with hidden file names: two signed 32-bit hashes in decimal.
    static std::string HiddenFileName(std::string_view requestAddress);

    // Drops the entry of a URL and its stored copy, so the next request downloads it again
    // (for a copy that turned out to be damaged).
    void Forget(const std::string& url);

    const DownloadedAssetDatabase& Database() const { return db; }
    std::string DatabasePath() const;

    const char* TypeName() const override { return "AssetDownloader"; }

private:
    Platform::Routine C_DownloadAndCacheAsset(std::string url, int version, ProgressCallback progress, FailCallback fail, FinishedCallback finished,
        bool hideRealFileName, float timeout, DownloadLimits limits, std::string fetchAddress);
    // Where the download of `url` is stored; none when the address names no file.
    std::optional<std::string> StoredPathFor(const std::string& url, bool hideRealFileName) const;
    // Moves the finished body file into place and indexes it; false (logged) when it could not.
    bool StoreCopy(const std::string& url, int version, const std::filesystem::path& bodyFile, const std::string& localPath);
    void SaveDatabase();
    void DebugLog(const std::string& text) const;

    DownloadedAssetDatabase db;
    bool isInitialized { false };
};

} // namespace Velto::Pellora
