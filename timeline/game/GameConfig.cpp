/*
 * Reads the game's JSON configuration and refuses one that breaks its rules. FromJson parses text
 * and passes the tree to FromTree, which ReadAsset calls directly; FromTree fills a fresh object
 * and checks it last, so a caller gets a complete configuration or an exception. JSON library
 * errors are rethrown as GameConfigError. Install skips this path and puts a ready object straight
 * into the current instance table.
 */
#include "timeline/game/GameConfig.h"

#include "platform/core/JsonDepth.h"
#include "timeline/game/Grades.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

using nlohmann::json;
using Velto::Platform::Color;

namespace {

// Only an absent key gives the fallback. A key holding null or an unfitting type makes get throw,
// which FromTree reports as a GameConfigError.
template<typename T>
T ValueOr(const json& object, const char* key, T fallback)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : found->get<T>();
}

const json& Section(const json& root, const char* key)
{
    // Static because a reference to it is returned, and FromTree goes on using that reference
    // after the call.
    static const json EMPTY = json::object();
    const auto found = root.find(key);
    if (found == root.end())
        return EMPTY;
    if (!found->is_object())
        throw GameConfigError(std::string("GameConfig: \"") + key + "\" is not an object");
    return *found;
}

Color ParseColor(const std::string& text)
{
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#'
        && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped)
        throw GameConfigError("GameConfig: \"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    // Turns the two hex digits at a position into 0 to 1: in "#E8743B", channel(1) reads E8, which
    // is 232, and gives about 0.91.
    const auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
    return { channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f };
}

Music ParseMusic(const json& entry)
{
    Music music;
    // at() throws on a missing key, so name, midiFileName and music are required. The name is read
    // first because the errors below quote it.
    music.name = entry.at("name").get<std::string>();
    music.author = ValueOr<std::string>(entry, "author", "");
    music.maxFrequency = ValueOr(entry, "maxFrequency", 0.0f);
    try {
        const auto graph = entry.find("graph");
        music.graph = graph != entry.end() ? Velto::Platform::CurveFromJson(*graph) : Velto::Platform::AnimationCurve::Constant(1);
    } catch (const Velto::Platform::CurveFormatError& error) {
        throw GameConfigError("GameConfig: the graph of song \"" + music.name + "\": " + error.what());
    }
    music.midiFileName = entry.at("midiFileName").get<std::string>();
    music.music = entry.at("music").get<std::string>();
    // Negated so that NaN, which fails every ordering comparison, is refused too; 0, the default,
    // passes.
    if (!(music.maxFrequency >= 0) || !std::isfinite(music.maxFrequency))
        throw GameConfigError("GameConfig: song \"" + music.name + "\" has a maxFrequency below 0");
    return music;
}

// Defaults are checked like values that were read: an empty JSON object fails here, because
// noteEvaluate then has 0 entries and needs 3. Longer lists pass.
void Check(const GameConfig& config)
{
    const auto tooShort = [](const char* what, std::size_t count) {
        return GameConfigError("GameConfig: noteEffect." + std::string(what) + " has " + std::to_string(count) + " entries, but the "
            + std::to_string(Ovo::Grade::COUNT) + " grades need one each");
    };
    if (config.noteEffect.noteEvaluate.size() < Ovo::Grade::COUNT)
        throw tooShort("noteEvaluate", config.noteEffect.noteEvaluate.size());
    if (config.noteEffect.colorEvaluate.size() < Ovo::Grade::COUNT)
        throw tooShort("colorEvaluate", config.noteEffect.colorEvaluate.size());
    // WrapIndex can fold a note number onto a list of any length but 0, so one sound is enough.
    if (config.noteSounds.empty())
        throw GameConfigError("GameConfig: noteSounds is empty, but every hit plays one");
    if (!(config.noteTransition.movingDuration > 0))
        throw GameConfigError("GameConfig: noteTransition.movingDuration must be above 0 seconds");
    if (!(config.valueConfig.speedUpdateRate >= 0))
        throw GameConfigError("GameConfig: valueConfig.speedUpdateRate must not be below 0");
}

} // namespace

GameConfig GameConfig::FromJson(const std::string& text)
{
    try {
        // Measured on the raw text, before the parser builds a tree from it.
        if (!Velto::Platform::JsonDepthWithin(text))
            throw GameConfigError("GameConfig: the asset nests too deep");
        return FromTree(json::parse(text));
    } catch (const json::exception& error) {
        throw GameConfigError(std::string("GameConfig: ") + error.what());
    }
}

GameConfig GameConfig::FromTree(const json& root)
{
    try {
        if (!root.is_object())
            throw GameConfigError("GameConfig: the asset is not a JSON object");
        GameConfig config;
        const json& ui = Section(root, "uIConfig");
        config.uIConfig.pattern = ValueOr<std::string>(ui, "pattern", "#");
        config.uIConfig.combo = ValueOr<std::string>(ui, "combo", "#");
        config.uIConfig.maxCombo = ValueOr<std::string>(ui, "maxCombo", "#");
        config.uIConfig.perfect = ValueOr<std::string>(ui, "perfect", "#");
        config.uIConfig.miss = ValueOr<std::string>(ui, "miss", "#");
        config.valueConfig.speedUpdateRate = ValueOr(Section(root, "valueConfig"), "speedUpdateRate", 0.5f);
        config.timelineTransition.notes = ValueOr(Section(root, "timelineTransition"), "notes", std::vector<std::string> {});
        const json& travel = Section(root, "noteTransition");
        auto& note = config.noteTransition;
        // Each fallback here is the field's own initial value, so these defaults are set in the
        // header alone.
        note.initOffset = ValueOr(travel, "initOffset", note.initOffset);
        note.movingDistance = ValueOr(travel, "movingDistance", note.movingDistance);
        note.movingDuration = ValueOr(travel, "movingDuration", note.movingDuration);
        note.fadeSpeed = ValueOr(travel, "fadeSpeed", note.fadeSpeed);
        note.disableFadeSpeed = ValueOr(travel, "disableFadeSpeed", note.disableFadeSpeed);
        note.timeLineFadeSpeed = ValueOr(travel, "timeLineFadeSpeed", note.timeLineFadeSpeed);
        const json& effect = Section(root, "noteEffect");
        config.noteEffect.evaluate = ValueOr(effect, "evaluate", std::vector<std::string> {});
        config.noteEffect.noteEvaluate = ValueOr(effect, "noteEvaluate", std::vector<std::string> {});
        // The order is kept because the index is the grade: entry 0 is EARLY, entry 2 PERFECT.
        for (const std::string& colour : ValueOr(effect, "colorEvaluate", std::vector<std::string> {}))
            config.noteEffect.colorEvaluate.push_back(ParseColor(colour));
        config.noteEffect.noteMissing = ValueOr<std::string>(effect, "noteMissing", "");
        config.noteEffect.missingColor = ParseColor(ValueOr<std::string>(effect, "missingColor", "#E8743B"));
        for (const json& entry : Section(root, "levelManager").value("musics", json::array()))
            config.levelManager.musics.push_back(ParseMusic(entry));
        config.noteSounds = ValueOr(root, "noteSounds", std::vector<std::string> {});
        config.missingSound = ValueOr<std::string>(root, "missingSound", "");
        Check(config);
        return config;
    } catch (const json::exception& error) {
        throw GameConfigError(std::string("GameConfig: ") + error.what());
    }
}

// The assignment runs only after FromTree has returned, so a refused asset leaves this object as
// it was.
void GameConfig::ReadAsset(const Ovo::Json& asset) { *this = FromTree(json(asset)); }

// Check does not run here, so the caller answers for the values. The entry lets go of its former
// object; do not keep pointers into that one across this call.
void GameConfig::Install(GameConfig config)
{
    Ovo::Instances::Entry& entry = Ovo::Instances::Current().For<GameConfig>();
    entry.loaded = true;
    entry.object = std::make_shared<GameConfig>(std::move(config));
}

// Names must match exactly, case included, and the first of two equal names wins. The pointer
// leads into levelManager.musics, so it lasts only while that list and this configuration do.
const Music* GameConfig::FindMusic(const std::string& name) const
{
    for (const Music& music : levelManager.musics)
        if (music.name == name)
            return &music;
    return nullptr;
}
