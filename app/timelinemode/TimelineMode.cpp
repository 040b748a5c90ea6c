/*
 * Turns the command line into a timeline game session in three separate steps: picking the mode's
 * options out of the arguments, checking a song name against the shipped configuration, and
 * registering the scenes with the engine. No state is kept between the steps, so the song name is
 * passed to each one that needs it. Problems are reported as text, with an empty string meaning
 * success.
 */
#include "app/timelinemode/TimelineMode.h"

#include "app/hub/HubStart.h"
#include "platform/engine/Resources.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/TimelineScene.h"

namespace Velto::Pellora {

TimelineModeOptions TakeTimelineModeArguments(std::vector<std::string>& arguments)
{
    TimelineModeOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--calibrate") {
            options.calibrate = true;
            continue;
        }
        if (arguments[i] != "--timeline") {
            rest.push_back(arguments[i]);
            continue;
        }
        options.requested = true;
        // The next argument is taken as the song whatever it looks like, and the increment keeps
        // the loop from seeing it again: a, --timeline, X, b leaves a, b.
        if (i + 1 < arguments.size())
            options.song = arguments[++i];
        else
            options.error = "--timeline needs the name of a song of the timeline game";
    }
    arguments.swap(rest);
    return options;
}

const char* TimelineModeUsage()
{
    return "  --timeline SONG     open the timeline game on one of its songs (\"Sakura Sakura\", ...)\n"
           "  --calibrate         measure the tap latency the timeline game takes off its judgements\n";
}

std::string CheckTimelineSong(const std::filesystem::path& assets, const std::string& song)
{
    const auto text = Platform::ReadFileText(assets / "Data/GameConfig.json");
    if (!text)
        return "the timeline game's configuration " + (assets / "Data/GameConfig.json").string() + " cannot be read";
    try {
        const GameConfig config = GameConfig::FromJson(*text);
        if (config.FindMusic(song))
            return {};
        std::string names;
        // Only the first name goes without a comma, so songs A and B are listed as "A", "B".
        for (const Music& music : config.levelManager.musics)
            names += (names.empty() ? "\"" : ", \"") + music.name + "\"";
        return "the timeline game has no song \"" + song + "\"; its songs are " + names;
    } catch (const GameConfigError& error) {
        // Only a GameConfigError becomes the returned text; other exceptions reach the caller.
        return error.what();
    }
}

void RegisterTimelineMode(Platform::Engine& engine, const std::string& song)
{
    // The hub (and through it the tile game) and the calibration are where the buttons lead.
    RegisterHub(engine);
    Ovo::CalibrationScene::Register(engine);
    Ovo::TimelineScene::Register(engine, song);
}

} // namespace Velto::Pellora
