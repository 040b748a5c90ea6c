/*
 * Validates a replacement origin for song addresses, swaps it in, and decides which one is in
 * effect. Checking and swapping share one helper that measures scheme, host and port, so they
 * agree on where the path begins. The choice for a run and the last invalid preference reported
 * live as engine services, found by their type, so this code keeps no globals. Swapping checks the
 * host again, since a run's host is stored and returned unchecked.
 */
#include "content/SongHost.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

namespace Velto::Pellora {

namespace {

// The part of an http(s) address before its path: "http://host:port". None for another scheme
// or an address without a host.
std::optional<std::size_t> OriginLength(std::string_view address)
{
    for (const std::string_view scheme : { std::string_view("http://"), std::string_view("https://") }) {
        if (address.size() <= scheme.size() || !std::equal(scheme.begin(), scheme.end(), address.begin(), [](char lower, char given) {
                return lower == std::tolower(static_cast<unsigned char>(given));
            }))
            continue;
        const std::size_t end = address.find_first_of("/?#", scheme.size());
        const std::size_t length = end == std::string_view::npos ? address.size() : end;
        if (length == scheme.size())
            return std::nullopt;
        return length;
    }
    return std::nullopt;
}

// Spelled-out ranges keep the test to ASCII whatever the locale. '@' is missing, which is how a
// user name gets refused.
bool IsHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

// What the command line chose for this run; an engine service, so it ends with the engine.
struct RunSongHost {
    std::string host;
};

// The preference is read on every song load; an invalid one is named once per engine.
struct InvalidPreferenceNamed {
    std::string host;
};

} // namespace

std::string SongHost::Check(std::string_view host)
{
    const auto origin = OriginLength(host);
    if (!origin)
        return "a song host is an http:// or https:// address with a host, such as http://127.0.0.1:8080, not '" + std::string(host) + "'";
    const std::string_view rest = host.substr(*origin);
    if (!rest.empty() && rest != "/")
        return "a song host names only the scheme, host and port, without a path, query or fragment: '" + std::string(host) + "'";
    // Cuts out what lies between "://" and the end of the origin. It is never empty, because
    // `OriginLength` refuses an address without a host, so `front` below is valid.
    std::string_view authority = host.substr(host.find("://") + 3, *origin - host.find("://") - 3);
    std::string_view port;
    if (authority.front() == '[') {
        // IPv6 addresses contain colons themselves, so the port is looked for only behind the
        // closing bracket. A missing bracket leaves `inside` empty and returns before `close + 1`
        // is used.
        const std::size_t close = authority.find(']');
        const std::string_view inside = close == std::string_view::npos ? std::string_view() : authority.substr(1, close - 1);
        if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            }))
            return "the song host's IPv6 address is not well formed: '" + std::string(host) + "'";
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return "the song host's IPv6 address is not well formed: '" + std::string(host) + "'";
        port = after.empty() ? after : after.substr(1);
        if (!after.empty() && port.empty())
            return "the song host's port is empty: '" + std::string(host) + "'";
    } else {
        // The first colon splits name from port; without one, `substr` takes the whole authority.
        // A second colon lands in the port and fails the number check.
        const std::size_t colon = authority.find(':');
        const std::string_view name = authority.substr(0, colon);
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsHostCharacter))
            return "the song host's name may hold letters, digits, '-', '.' and '_' only (no user name): '" + std::string(host) + "'";
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty())
                return "the song host's port is empty: '" + std::string(host) + "'";
        }
    }
    if (!port.empty()) {
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // `from_chars` stops at the first character that isn't a digit, so "80a" parses as 80 and
        // only the end test refuses it. Overflow shows up as an error, and "-1" fails the range.
        if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
            return "the song host's port is a number from 1 to 65535: '" + std::string(host) + "'";
    }
    return {};
}

std::string SongHost::Apply(const std::string& songURL, std::string_view host)
{
    if (host.empty() || !Check(host).empty())
        return songURL;
    const auto songOrigin = OriginLength(songURL);
    if (!songOrigin)
        return songURL;
    // The check above passed, so the length exists. Cutting there also drops a closing "/" of the
    // host, and the song's path brings its own.
    const std::string_view origin = host.substr(0, *OriginLength(host));
    return std::string(origin) + songURL.substr(*songOrigin);
}

void SongHost::SetForRun(Platform::Engine& engine, std::string host)
{
    // A later call replaces the host within the existing service. An empty host is stored as well,
    // and its presence alone makes `Current` skip the preference.
    if (RunSongHost* run = engine.GetService<RunSongHost>())
        run->host = std::move(host);
    else
        engine.SetService(std::make_unique<RunSongHost>(RunSongHost { std::move(host) }));
}

std::string SongHost::Current(Platform::Engine& engine)
{
    if (const RunSongHost* run = engine.GetService<RunSongHost>())
        return run->host;
    std::string host = engine.Prefs().GetString(PREFERENCE_KEY);
    if (host.empty())
        return host;
    if (const std::string error = Check(host); !error.empty()) {
        InvalidPreferenceNamed* named = engine.GetService<InvalidPreferenceNamed>();
        if (!named)
            named = &engine.SetService(std::make_unique<InvalidPreferenceNamed>());
        // The record starts empty and `host` isn't empty here, so the first invalid value is
        // logged. Repeated reads of that value stay quiet, while a different invalid one is logged
        // again.
        if (named->host != host) {
            Platform::Log::Warning("The preference " + std::string(PREFERENCE_KEY) + " is ignored: " + error);
            named->host = host;
        }
        return {};
    }
    return host;
}

} // namespace Velto::Pellora
