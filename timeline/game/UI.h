#pragma once
// The counters of the timeline game (hits, best combo, perfect hits, misses), each shown
// through its template of the configuration, and the panels the song brings up: the song list
// and the game-over panel. One per "Game" scene, reached through instance() while it lives; the
// scene builder sets the references, objects of the same scene.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "timeline/framework/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Velto::Platform {
class Label;
}

class UI final : public Ovo::Singleton<UI> {
public:
    Velto::Platform::Label* comboDisplayer { nullptr };
    Velto::Platform::Label* maxComboDisplayer { nullptr };
    Velto::Platform::Label* perfectDisplayer { nullptr };
    Velto::Platform::Label* missDisplayer { nullptr };
    Velto::Platform::GameObject* songUI { nullptr };
    Velto::Platform::GameObject* gameOverUI { nullptr };
    // Says why a song was refused, on the song list.
    Velto::Platform::Label* songMessage { nullptr };

    // Every hit since the counters were reset (the combo's breaks do not set it back), shown
    // as the hits.
    int combo() const { return _combo; }
    int maxCombo() const { return _maxCombo; }
    int perfect() const { return _perfect; }
    int miss() const { return _miss; }
    // Setting a counter shows it at once.
    void setCombo(int value);
    void setMaxCombo(int value);
    void setPerfect(int value);
    void setMiss(int value);
    // The track player's combo under way. `maxCombo` takes a combo in only when it breaks, so
    // the best combo on show is the larger of the two, never below the combo under way.
    void ShowRunningCombo(int value);
    int BestComboShown() const;

    void ResetStat();
    // The restart button: the counters reset, the click, the running combo closed (so it may
    // become the best combo), the game-over panel hidden and the song list shown again.
    void Restart();
    // A button's click sound.
    void BtnClickSound();
    // The song list, open with the reason the last song was refused (empty: none).
    void ShowSongList(const std::string& message);

    // The counters reset, and a second later the song list, unless a song has started by then.
    void Start() override;
    const char* TypeName() const override { return "UI"; }

private:
    Velto::Platform::Routine ShowSongsSoon();
    enum class Counter { Combo, MaxCombo, Perfect, Miss };
    void Show(Velto::Platform::Label* displayer, Counter counter, int value);

    std::array<std::string, 4> templates;  // the counters' texts in the current language
    std::uint64_t templatesRevision { 0 }; // the localization revision they were read at, plus 1

    int _combo { 0 };
    int _maxCombo { 0 };
    int _perfect { 0 };
    int _miss { 0 };
    int runningCombo { 0 };
};

// The template with every occurrence of the pattern replaced by the value, written over `out`
// (whose storage is reused, so a counter that changes every frame allocates nothing).
void FillCounterTemplate(std::string& out, std::string_view text, std::string_view pattern, int value);
std::string FillCounterTemplate(std::string_view text, std::string_view pattern, int value);
