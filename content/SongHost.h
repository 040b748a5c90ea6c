#pragma once
// Where the catalog's songs are downloaded from. The shipped catalog names one address per song;
// a song host ("https://mirror.example.org:8443") takes the place of the scheme, host and port of
// every one of them, so a player, a mirror or a test can point the game at any web server that
// serves the song files by the same names. The catalog itself never changes: its addresses stay
// the keys of the download cache, so the copies already stored play on whichever host is chosen.
//
// The host comes from the preference "songHost", unless the command line's --song-host chose one
// for this run (kept by the engine for its lifetime, never stored). Empty: the catalog's own.

#include <string>
#include <string_view>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

struct SongHost {
    static constexpr const char* PREFERENCE_KEY = "songHost"; // string, as --song-host takes it

    // Empty when `host` is a song host: http:// or https://, a host name or address (IPv6 in
    // brackets), an optional port 1..65535, at most a closing "/". Otherwise why it is not.
    static std::string Check(std::string_view host);

    // The address a song is fetched from: `songURL` with its scheme, host and port replaced by
    // those of `host`, its path and query kept. An empty or invalid host, or a song address that
    // is not http:// or https://, leaves the address as it is.
    static std::string Apply(const std::string& songURL, std::string_view host);

    // The run's host, chosen on the command line; it wins over the preference until the engine
    // ends. An empty host makes the run use the catalog's own addresses.
    static void SetForRun(Platform::Engine& engine, std::string host);

    // The host in effect: the run's, else the preference when it is a valid host (an invalid
    // one is logged once and ignored), else empty.
    static std::string Current(Platform::Engine& engine);
    // Where a catalog song is fetched from now: Apply with the host in effect. Every download of a
    // catalog song (a run's, the Learn mode's) asks this, so none of them can forget the host.
    static std::string FetchAddress(Platform::Engine& engine, const std::string& songURL) { return Apply(songURL, Current(engine)); }
};

} // namespace Velto::Pellora
