#include "content/LevelLoader.h"

#include "content/AssetDownloader.h"
#include "content/LevelNotes.h"
#include "content/MidiParser.h"
#include "content/SongHost.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "tilegame/model/MidiData.h"

#include <exception>

namespace Velto::Pellora {

using Platform::Log;

void LevelLoader::DownLoadAndCacheSongData(const SongDataModel& songData)
{
    m_levelData = LevelDataModel {};
    m_levelData.songData = songData;
    const int serial = ++loadSerial;
    // The download outlives this component if the screen goes; every callback checks that the
    // loader is still there and that no newer load has replaced this one.
    const Platform::Handle<LevelLoader> self(this);
    auto current = [self, serial]() -> LevelLoader* {
        LevelLoader* loader = self.Get();
        return loader && loader->loadSerial == serial ? loader : nullptr;
    };
    // The catalog's address keys the cache; the song host only says where it is fetched from.
    const std::string url = songData.songURL;
    // A superseded download runs on and keeps its copy; only its events are dropped.
    download = AssetDownloader::Instance().DownloadAndCacheAsset(
        url, songData.version,
        [current](float progress) {
            if (LevelLoader* loader = current())
                loader->OnDownloadSongProgress.Raise(progress);
        },
        [current](const std::string& error) {
            if (LevelLoader* loader = current())
                loader->OnDownloadSongError.Raise(error == Platform::WebRequest::TOO_LARGE_ERROR ? TOO_LARGE_ERROR : error);
        },
        [current, url](const Platform::WebRequest& request) {
            if (LevelLoader* loader = current())
                loader->OnSongDownloaded(request.Bytes(), url);
        },
        true, downloadTimeout, DownloadLimits { maxSongFileBytes, minSongBytesPerSecond }, SongHost::FetchAddress(GetEngine(), url));
}

void LevelLoader::CancelDownload()
{
    ++loadSerial;
    // Stopping the routine aborts its request, and the web client removes the partial file.
    download.Stop();
}

bool LevelLoader::ParseSong(std::span<const std::uint8_t> bytes, LevelDataModel& level)
{
    MidiData midi;
    try {
        MidiParser::ParseNotesData(bytes, midi);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Cannot parse the song file: ") + error.what());
        return false;
    }
    if (!LevelNotes::TakeTracks(midi, level)) {
        Log::Warning("The song file lacks its playback or melody track");
        return false;
    }
    return true;
}

void LevelLoader::OnSongDownloaded(std::span<const std::uint8_t> bytes, const std::string& url)
{
    if (ParseSong(bytes, m_levelData)) {
        OnSongParsed.Raise(true, &m_levelData);
        return;
    }
    // A copy that does not parse is not kept: a retry, or the next visit, downloads it afresh
    // instead of failing on the same stored bytes for good.
    AssetDownloader::Instance().Forget(url);
    OnSongParsed.Raise(false, nullptr);
}

} // namespace Velto::Pellora
