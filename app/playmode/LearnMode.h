#pragma once
// The ways into the Learn mode from the rest of the app: `pellora --learn FILE.mid [--track N]`
// opens it on a file from the command line (Escape quits); the hub's card, a tile song's result
// screen and the track choice of a player's file open it over whatever shows, and Escape comes
// back there (the tile game's screens are kept, switched off, as for a dropped file).

#include "learn/screens/LearnScreen.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

struct LearnModeOptions {
    bool requested { false };
    std::filesystem::path file;
    int track { -1 };
    std::string error; // not empty when the arguments could not be understood
};

// Takes --learn FILE and the --track that goes with it out of the command line, before the play
// mode reads its own.
LearnModeOptions TakeLearnModeArguments(std::vector<std::string>& arguments);
const char* LearnModeUsage();

// Empty when the file can be learnt; otherwise why not (it cannot be read, or has no notes).
std::string CheckLearnFile(const std::filesystem::path& file, int track);

// Opens the Learn mode over what the app shows now; false (with a log line) while the tile game
// is still starting, whose start-up is not to be cut off.
bool OpenLearnMode(Platform::Engine& engine, Learn::LearnRequest request);

} // namespace Velto::Pellora
