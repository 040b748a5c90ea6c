#pragma once
// The start-up of the tile game's services, in the order the game depends on: the message bus
// first, then the game-state record (loaded and written back with its start counter raised),
// GameManager and the piano player, then the version list, the configuration, the catalog,
// the achievement data, the profile with lives and high scores, the localization table and the
// menus' background tune.
// The app calls it behind its splash screen; tests call it to boot the same services.

namespace Velto::Platform {
class Engine;
} // namespace Velto::Platform

namespace Velto::Pellora {

struct GameServicesOptions {
    bool loadPianoSamples { true }; // MidiPlayer starts loading the 88 samples
    bool loadLocalization { true }; // the shipped localization table
};

void StartGameServices(Platform::Engine& engine, const GameServicesOptions& options = {});

} // namespace Velto::Pellora
