#include "content/AssetDownloader.h"

#include "content/GameManager.h"
#include "content/files/FileUtilities.h"
#include "content/files/SecretSettings.h"
#include "content/files/StringExtensions.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Singleton.h"
#include "platform/net/EngineWeb.h"
#include "platform/engine/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <system_error>

namespace Velto::Pellora {

using Platform::Log;
using Platform::WebRequest;

namespace {

// FNV-1a: stable across runs and builds, which is all a stored name needs.
std::int32_t Hash32(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// A request this routine started and did not see through is aborted when the routine ends
// (time-out, or the routine stopped with its object), so no transfer runs on unwatched.
struct RequestRelease {
    std::shared_ptr<WebRequest> request;
    ~RequestRelease()
    {
        if (request && !request->IsDone())
            request->Abort();
    }
};

} // namespace

AssetDownloader& AssetDownloader::Instance()
{
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine)
        throw std::logic_error("No engine is running");
    if (AssetDownloader* existing = engine->FindObjectOfType<AssetDownloader>(Platform::Search::IncludeInactive))
        return *existing;
    Platform::GameObject& carrier = engine->CreateObject(OBJECT_NAME);
    engine->DontDestroyOnLoad(carrier);
    return carrier.AddComponent<AssetDownloader>();
}

std::string AssetDownloader::DatabasePath() const { return FileUtilities(GetEngine().DataPath()).GetWritablePath(DB_FILE); }

void AssetDownloader::Initialize()
{
    if (isInitialized)
        return;
    isInitialized = true;
    const FileUtilities files(GetEngine().DataPath());
    if (!files.IsFileExist(DB_FILE))
        return;
    try {
        if (auto loaded = files.DeserializeObjectFromFile<DownloadedAssetDatabase>(DB_FILE, SecretSettings::DOWNLOAD_INDEX_PASSWORD)) {
            db = std::move(*loaded);
            return;
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("Cannot read the download index: ") + error.what());
    }
    // The stored copies stay where they are: a new download of the same URL writes over its own.
    Log::Warning("The download index is damaged; starting an empty one");
    db = {};
}

Platform::RoutineHandle AssetDownloader::DownloadAndCacheAsset(const std::string& url, int version, ProgressCallback progress, FailCallback fail,
    FinishedCallback finished, bool hideRealFileName, float timeout, DownloadLimits limits, std::string fetchAddress)
{
    return StartRoutine(C_DownloadAndCacheAsset(url, version, std::move(progress), std::move(fail), std::move(finished), hideRealFileName, timeout,
        limits, std::move(fetchAddress)));
}

std::string AssetDownloader::ExtractFileNameFromURL(std::string_view url)
{
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash));
}

std::string AssetDownloader::HiddenFileName(std::string_view requestAddress)
{
    return std::to_string(Hash32(requestAddress)) + std::to_string(Hash32(ExtractFileNameFromURL(requestAddress)));
}

void AssetDownloader::Forget(const std::string& url)
{
    Initialize();
    auto it = db.assets.find(url);
    if (it == db.assets.end())
        return;
    FileUtilities(GetEngine().DataPath()).DeleteFile(it->second.localPath, true);
    db.assets.erase(it);
    SaveDatabase();
}

Platform::Routine AssetDownloader::C_DownloadAndCacheAsset(std::string url, int version, ProgressCallback progress, FailCallback fail,
    FinishedCallback finished, bool hideRealFileName, float timeout, DownloadLimits limits, std::string fetchAddress)
{
    Initialize();
    Platform::Engine& engine = GetEngine();
    const FileUtilities files(engine.DataPath());

    if (fetchAddress.empty())
        fetchAddress = url;
    std::string requestAddress = fetchAddress;
    bool isLocalCopy = false;
    if (auto it = db.assets.find(url); it != db.assets.end()) {
        const DownloadedAssetItem entry = it->second;
        if (entry.version == version && files.IsFileExist(entry.localPath, true)) {
            requestAddress = "file://" + entry.localPath;
            isLocalCopy = true;
        } else {
            if (entry.version != version)
                files.DeleteFile(entry.localPath, true);
            db.assets.erase(it);
        }
    }

    RequestRelease held;
    std::optional<std::string> storedPath;
    std::filesystem::path bodyFile;
    for (;;) {
        Platform::WebRequestOptions options;
        options.maxBodyBytes = limits.maxBytes;
        if (!isLocalCopy) {
            options.minBytesPerSecond = limits.minBytesPerSecond;
            options.lowSpeedWindowSeconds = timeout;
            // Named as the atomic writer names its temporaries, so a crash mid-download leaves
            // nothing the next start does not sweep away.
            storedPath = StoredPathFor(url, hideRealFileName);
            if (storedPath && finished)
                bodyFile = options.bodyFile = Platform::TemporaryPathFor(*storedPath);
        }
        held.request = Platform::Web(engine).Get(requestAddress, options);
        WebRequest& request = *held.request;
        double lastProgressTime = engine.RealtimeNow();
        float lastProgress = 0;
        while (!request.IsDone()) {
            const float now = request.Progress();
            if (progress)
                progress(now);
            if (now > lastProgress) {
                lastProgress = now;
                lastProgressTime = engine.RealtimeNow();
            }
            if (engine.RealtimeNow() - lastProgressTime >= timeout) {
                // Abandoned before the caller hears of it, so nothing of it is left by then.
                held.request->Abort();
                if (fail)
                    fail(TIMED_OUT_ERROR);
                co_return;
            }
            // The next look at the progress is due in 0.1 s, but a request that ends sooner is
            // taken up on the frame it ends.
            const double nextCheck = engine.RealtimeNow() + waitWhenCheckProgress;
            // A named awaiter: g++ 12 destroys a temporary one holding a lambda twice.
            Platform::WaitUntil nextLook { [&engine, &request, nextCheck] { return request.IsDone() || engine.RealtimeNow() >= nextCheck; } };
            co_await nextLook;
        }
        // A stored copy that cannot be read any more (removed or unreadable after the check)
        // is dropped, and the file downloaded again once.
        if (request.HasError() && isLocalCopy) {
            Log::Warning("Cannot read the stored copy of " + url + " (" + request.Error() + "); downloading it again");
            db.assets.erase(url);
            requestAddress = fetchAddress;
            isLocalCopy = false;
            continue;
        }
        break;
    }

    const WebRequest& request = *held.request;
    if (request.HasError()) {
        DebugLog("Download error: " + request.Error());
        if (fail)
            fail(request.Error());
        co_return;
    }
    if (!finished)
        co_return;
    if (!isLocalCopy) {
        if (!storedPath)
            Log::Error("Cannot store the download of " + url + ": no file name in the address");
        else
            StoreCopy(url, version, bodyFile, *storedPath);
    }
    finished(request);
}

std::optional<std::string> AssetDownloader::StoredPathFor(const std::string& url, bool hideRealFileName) const
{
    std::string fileName = hideRealFileName ? HiddenFileName(url) : ExtractFileNameFromURL(url);
    fileName = StringExtensions::StripVietnameseAccent(fileName);
    std::erase(fileName, '%');
    if (fileName.empty() || fileName == "/")
        return std::nullopt;
    return FileUtilities(GetEngine().DataPath()).GetWritablePath(fileName);
}

bool AssetDownloader::StoreCopy(const std::string& url, int version, const std::filesystem::path& bodyFile, const std::string& localPath)
{
    std::error_code error;
    // The body file was flushed to disk before the request finished, so the rename is the
    // whole of an atomic write: the cache never holds half a download.
    std::filesystem::rename(bodyFile, localPath, error);
    if (error) {
        std::filesystem::remove(bodyFile, error);
        // The download itself is good; it is only not kept, and will be fetched again next time.
        Log::Error("Cannot store the download of " + url + ": " + error.message());
        return false;
    }
    db.assets[url] = DownloadedAssetItem { url, localPath, version, static_cast<std::int64_t>(std::floor(Utils::WallClock::Current().UnixNow())) };
    SaveDatabase();
    return true;
}

void AssetDownloader::SaveDatabase()
{
    try {
        FileUtilities(GetEngine().DataPath()).SerializeObjectToFile(&db, DB_FILE, SecretSettings::DOWNLOAD_INDEX_PASSWORD);
    } catch (const std::exception& error) {
        // The index in memory stays right for this run; the next start finds the old file.
        Log::Error(std::string("Cannot write the download index: ") + error.what());
    }
}

void AssetDownloader::DebugLog(const std::string& text) const
{
    const GameManager* game = Platform::Singleton<GameManager>::Existing();
    if (game && game->printDebug)
        Log::Info(text);
}

} // namespace Velto::Pellora
