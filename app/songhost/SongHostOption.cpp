/*
 * Takes the song host option out of the command line, has SongHost check its value, and later
 * hands the host to the engine.
 */
#include "app/songhost/SongHostOption.h"

#include "content/SongHost.h"

#include <algorithm>

namespace Velto::Pellora {

SongHostOption TakeSongHostArgument(std::vector<std::string>& arguments)
{
    SongHostOption option;
    const auto it = std::find(arguments.begin(), arguments.end(), "--song-host");
    if (it == arguments.end())
        return option;
    // As the last argument the flag has no value: it alone is erased, and given stays false.
    if (it + 1 == arguments.end()) {
        option.error = "--song-host needs a value";
        arguments.erase(it);
        return option;
    }
    // Set before the check, so a refused host also counts as given; callers must read error before
    // ApplySongHostOption.
    option.given = true;
    option.host = *(it + 1);
    option.error = SongHost::Check(option.host);
    if (!option.error.empty())
        option.error = "--song-host: " + option.error;
    arguments.erase(it, it + 2);
    return option;
}

const char* SongHostUsage()
{
    return "  --song-host URL     download the catalog's songs from this web server for this run (scheme, host\n"
           "                      and port, such as http://127.0.0.1:8080); the preference songHost otherwise\n";
}

void ApplySongHostOption(Platform::Engine& engine, const SongHostOption& option)
{
    if (option.given)
        SongHost::SetForRun(engine, option.host);
}

} // namespace Velto::Pellora
