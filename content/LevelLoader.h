#pragma once
// Loads the song file of a catalog song through the download cache and parses it into a level:
// track 0 becomes the playback notes, track 1 the melody. Reports through three events. Lives on
// the progress panel of the game screen, which switches it on while a song is being brought in;
// the download itself runs on AssetDownloader, so switching the panel off does not end it.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/SongDataModel.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Velto::Pellora {

// An event with arguments. Subscribers keep the id they were given and unsubscribe with it; a
// handler removed while the event runs is not called any more.
template<typename... Args>
class LoaderEvent {
public:
    int Subscribe(std::function<void(Args...)> handler)
    {
        handlers.push_back({ nextId, std::move(handler) });
        return nextId++;
    }
    void Unsubscribe(int id)
    {
        std::erase_if(handlers, [id](const Entry& entry) { return entry.id == id; });
    }
    std::size_t SubscriberCount() const { return handlers.size(); }

    void Raise(Args... args)
    {
        const auto snapshot = handlers;
        for (const Entry& entry : snapshot)
            if (std::any_of(handlers.begin(), handlers.end(), [&](const Entry& e) { return e.id == entry.id; }) && entry.handler)
                entry.handler(args...);
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> handler;
    };
    std::vector<Entry> handlers;
    int nextId { 1 };
};

class LevelLoader final : public Platform::Component {
public:
    static constexpr float SONG_DOWNLOAD_TIMEOUT = 15.0f;
    // A song file is a few KB; this bound only stops a server that sends without end.
    static constexpr std::uint64_t MAX_SONG_FILE_BYTES = 16ull * 1024 * 1024;
    // Any real connection beats this by far; a server trickling a byte now and then does not,
    // and fails with "Request timed out" after a window as long as the download time-out.
    static constexpr double MIN_SONG_BYTES_PER_SECOND = 64;
    static constexpr const char* TOO_LARGE_ERROR = "Song file too large";

    LoaderEvent<float> OnDownloadSongProgress;
    LoaderEvent<const std::string&> OnDownloadSongError;
    // True and the level when the song is ready; false and null when it could not be parsed.
    LoaderEvent<bool, const LevelDataModel*> OnSongParsed;

    // Real seconds without progress before a download gives up.
    float downloadTimeout { SONG_DOWNLOAD_TIMEOUT };
    // The largest song file taken; a larger one fails with "Song file too large" and is not kept.
    std::uint64_t maxSongFileBytes { MAX_SONG_FILE_BYTES };
    double minSongBytesPerSecond { MIN_SONG_BYTES_PER_SECOND };

    // Starts loading the song; a load still running is superseded and its results dropped.
    void DownLoadAndCacheSongData(const SongDataModel& songData);
    // Stops the download under way, if any: nothing of it is kept and no event follows.
    void CancelDownload();
    // The level of the last successful parse, or of the load under way.
    const LevelDataModel& LevelData() const { return m_levelData; }

    // Parses a song file into `level` (notes of tracks 0 and 1, tempo figures); false, with a
    // warning, when the file cannot be parsed or lacks either track.
    static bool ParseSong(std::span<const std::uint8_t> bytes, LevelDataModel& level);

    const char* TypeName() const override { return "LevelLoader"; }

private:
    void OnSongDownloaded(std::span<const std::uint8_t> bytes, const std::string& url);

    LevelDataModel m_levelData;
    int loadSerial { 0 };
    Platform::RoutineHandle download;
};

} // namespace Velto::Pellora
