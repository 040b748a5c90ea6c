/*
 * Gets the app into the Learn mode, from the command line or from a running screen. For the
 * command line, TakeLearnModeArguments collects the file and track, and CheckLearnFile tells
 * whether they give any notes before the mode is opened. OpenLearnMode serves the running app: it
 * first obtains a way back to what is showing and hands that over with the request.
 */
#include "app/playmode/LearnMode.h"

#include "app/playmode/PlayMode.h"
#include "learn/model/LearnSong.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/midi/MidiFile.h"

#include <charconv>

namespace Velto::Pellora {

// Reads only what follows the first --learn; everything before it stays for the later readers. In
// "--learn a.mid --track 2 b.mid" the file is a.mid, the track is 2 and b.mid is left over.
LearnModeOptions TakeLearnModeArguments(std::vector<std::string>& arguments)
{
    LearnModeOptions options;
    const auto learn = std::find(arguments.begin(), arguments.end(), "--learn");
    if (learn == arguments.end())
        return options;
    options.requested = true;
    std::vector<std::string> rest(arguments.begin(), learn);
    for (auto it = std::next(learn); it != arguments.end(); ++it) {
        if (*it == "--track") {
            const bool hasValue = std::next(it) != arguments.end();
            int track = -1;
            const std::string value = hasValue ? *std::next(it) : std::string();
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), track);
            // Unlike the play mode's count, 0 is allowed here. A missing value, trailing
            // characters as in "2x", and negative numbers are refused.
            if (!hasValue || error != std::errc {} || end != value.data() + value.size() || track < 0)
                options.error = "--track needs a track number, counted from 0";
            options.track = track;
            it += hasValue ? 1 : 0;
        } else if (options.file.empty() && !it->starts_with("-")) {
            options.file = *it;
        } else {
            rest.push_back(*it);
        }
    }
    if (options.file.empty() && options.error.empty())
        options.error = "--learn needs a MIDI file";
    arguments.swap(rest);
    return options;
}

const char* LearnModeUsage()
{
    return "  --learn FILE.mid    learn to play the file on a MIDI or the computer keyboard; Escape quits\n"
           "  --track N           with --learn: the track to learn (counted from 0), the rest accompanies\n";
}

// Builds the whole learn song just to count the notes of the chosen part. Exceptions thrown on the
// way become the returned text, so callers need only test for an empty string.
std::string CheckLearnFile(const std::filesystem::path& file, int track)
{
    try {
        Learn::LearnSongOptions options;
        options.track = track;
        if (Learn::MakeLearnSong(Platform::Midi::MidiFile::Read(file), options).PartNoteCount() == 0)
            return file.filename().string() + " has no notes to learn" + (track >= 0 ? " in track " + std::to_string(track) : std::string());
    } catch (const std::exception& error) {
        return "cannot learn " + file.string() + ": " + error.what();
    }
    return {};
}

bool OpenLearnMode(Platform::Engine& engine, Learn::LearnRequest request)
{
    // This call already switches off the tile game's screens if they show, so make it only when
    // the mode is really about to open. An empty result means nothing was switched off.
    std::function<void()> back = WayBackFromHere(engine);
    if (!back) {
        Platform::Log::Warning("The tile game is still starting: the Learn mode opens once it has");
        return false;
    }
    Platform::Log::Info("Opening the Learn mode");
    Learn::OpenLearn(engine, std::move(request), { std::move(back) });
    return true;
}

} // namespace Velto::Pellora
