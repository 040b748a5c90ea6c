#pragma once
// Brings the tile game from a cold start to its home screen while the splash screen shows: the
// services that everything else needs first, then eight numbered steps (the version list, the
// configuration, then side by side the localization table, the profile with lives and high
// scores, the achievement data, the game state and the catalog), each marked done in a flag.
// One routine launches the steps, another drives the loading bar and enters the home screen
// once every flag is set and the piano samples are loaded. Everything is read from the device
// or the app's own files: the start-up makes no network request.
// Lives on a persistent object made with the game's first scene; it does nothing once home is open.

#include "platform/engine/Component.h"

#include <array>

namespace Velto::Pellora {

class SplashScreenController;

class GameInitializer final : public Platform::Component {
public:
    static constexpr int NUM_INITIALIZE_STEP = 8;
    enum Step : int { Begin = 0, Versions, Configuration, Localization, UserData, Achievements, GameState, Catalog };

    static constexpr float VERSIONS_DELAY_SECONDS = 0.5f;
    static constexpr float POLL_SECONDS = 0.3f;
    static constexpr float STEP_DELAY_SECONDS = 0.25f;
    static constexpr float LOCALIZATION_DELAY_SECONDS = 0.1f;
    static constexpr float PIANO_POLL_SECONDS = 0.2f;

    std::array<bool, NUM_INITIALIZE_STEP> gamestepInitialized {};

    void Start() override;
    // Step 6: the menus' background tune and a fresh running-app record.
    void PrepareGameState();

    int StepsDone() const;
    bool EnteredGame() const { return enteredGame; }

    const char* TypeName() const override { return "GameInitializer"; }

private:
    Platform::Routine IEInitializeSteps();
    Platform::Routine IEEnterGame();
    Platform::Routine IELoadVersions();
    Platform::Routine IELoadConfiguration();
    Platform::Routine IELoadCatalog();
    Platform::Routine IELoadAchievements();
    Platform::Routine IELoadUserData();
    Platform::Routine IELoadLocalization();
    void OnConfigurationDone();
    void RestoreAchievementSnapshots();
    SplashScreenController* Splash() const;

    bool enteredGame { false };
};

} // namespace Velto::Pellora
