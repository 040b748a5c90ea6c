#pragma once
// The timeline game's configuration asset, "GameConfig": the counter texts, the notes' travel,
// the judgement words, colours and pictures, the note sounds and the songs. A data-asset single
// instance read once per engine from "Data/GameConfig" (JSON, keys named as the fields below)
// and checked as it is read, so a list too short for the grades is refused at load with a clear
// message instead of failing in the middle of a judgement.
//
// Sprite names are picture resources ("Sprites/ring") or the shapes the game draws in code
// ("shape:disc", "shape:ring", "shape:square", "shape:diamond"). Colours are "#RRGGBB" or
// "#RRGGBBAA". The graph is {"keys": [{"time", "value", "inTangent", "outTangent"}]}.

#include "platform/core/Math.h"
#include "timeline/framework/ScriptableSingleton.h"
#include "timeline/game/Music.h"
#include "timeline/game/TimelineLook.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// A configuration that cannot be used; the message says what is wrong with it.
class GameConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GameConfig final : Ovo::ScriptableSingleton<GameConfig> {
    static constexpr const char* RESOURCE_NAME = "GameConfig";

    struct UIConfig {
        std::string pattern { "#" }; // replaced by the value in the four templates
        std::string combo;
        std::string maxCombo;
        std::string perfect;
        std::string miss;
    };
    struct ValueConfig {
        float speedUpdateRate { 0.5f }; // seconds between two refreshes of the difficulty bar
    };
    struct TimelineTransition {
        std::vector<std::string> notes; // pictures a note's marker may show
    };
    struct NoteTransition {
        float initOffset { 0 };       // distance above the target at which a note is placed
        float movingDistance { 0 };   // signed distance a note travels along the target's up direction
        float movingDuration { 1 };   // seconds a note takes for it
        float fadeSpeed { 1 };        // fade rate of a finished note
        float disableFadeSpeed { 1 }; // fade speed multiplier of a hit note
        float timeLineFadeSpeed { 1 };
    };
    struct NoteEffect {
        std::vector<std::string> evaluate;                 // one picture per grade
        std::vector<std::string> noteEvaluate;             // one word per grade (localization keys)
        std::vector<Velto::Platform::Color> colorEvaluate; // one colour per grade
        std::string noteMissing;
        Velto::Platform::Color missingColor { Ovo::TimelineLook::GRADE_MISS };
    };
    struct LevelManager {
        std::vector<Music> musics; // in display order
    };

    UIConfig uIConfig;
    ValueConfig valueConfig;
    TimelineTransition timelineTransition;
    NoteTransition noteTransition;
    NoteEffect noteEffect;
    LevelManager levelManager;
    std::vector<std::string> noteSounds; // one-shot per note number, audio resource names
    std::string missingSound;

    // Parses and checks a configuration; throws GameConfigError naming the fault.
    static GameConfig FromJson(const std::string& text);
    static GameConfig FromTree(const nlohmann::json& root);

    // instance() is the running engine's configuration, read from the resources on first use;
    // null when the asset is missing or was refused (the reason is logged once, as an error).
    void ReadAsset(const Ovo::Json& asset) override;
    // Replaces the running engine's configuration (tests, and tools that make one in code).
    static void Install(GameConfig config);

    // The song of that name, or null.
    const Music* FindMusic(const std::string& name) const;
};
