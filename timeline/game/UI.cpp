/*
 * Keeps the game's counters and writes each to its label the moment it is set, and switches the
 * song list and game-over panel on and off. The setters store the value first and then go through
 * Show, which picks the localized template and has FillCounterTemplate put the number in. A
 * missing label or panel is skipped, while the stored counters stay correct.
 */
#include "timeline/game/UI.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "timeline/game/Audio.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Timeline.h"

#include <algorithm>
#include <charconv>
#include <iterator>

using namespace Velto::Platform;

// Copies the text piece by piece and resumes after each match, so inserted digits are not searched
// again: "{0} of {0}" with 12 gives "12 of 12". An empty pattern would match forever without
// advancing, so the text is then copied unchanged. Neither view may point into `out`, which is
// cleared before they are read.
void FillCounterTemplate(std::string& out, std::string_view text, std::string_view pattern, int value)
{
    char digits[16];
    const auto [last, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    const std::string_view number(digits, static_cast<std::size_t>(last - digits));
    out.clear();
    for (std::size_t at = 0;;) {
        const std::size_t found = pattern.empty() ? std::string_view::npos : text.find(pattern, at);
        out.append(text.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos)
            return;
        out.append(number);
        at = found + pattern.size();
    }
}

std::string FillCounterTemplate(std::string_view text, std::string_view pattern, int value)
{
    std::string out;
    FillCounterTemplate(out, text, pattern, value);
    return out;
}

void UI::Show(Label* displayer, Counter counter, int value)
{
    if (!displayer)
        return;
    // The templates are localization keys (or texts as they stand, when the table has no such
    // key), looked up again only when the language or the table changes.
    const GameConfig* config = GameConfig::instance();
    const Localization& localization = Localization::Of(GetEngine());
    // The stored revision is one higher than the real one, so the initial 0 means "never read" and
    // even revision 0 triggers the first lookup.
    if (config && templatesRevision != localization.Revision() + 1) {
        templatesRevision = localization.Revision() + 1;
        const GameConfig::UIConfig& texts = config->uIConfig;
        // The order must follow the Counter enum, whose value is the index used below.
        templates = { localization.Get(texts.combo), localization.Get(texts.maxCombo), localization.Get(texts.perfect),
            localization.Get(texts.miss) };
    }
    const auto index = static_cast<std::size_t>(counter);
    // Without a configuration the template is the pattern itself, so the bare number is shown.
    FillCounterTemplate(displayer->text, config ? std::string_view(templates[index]) : "{0}", config ? config->uIConfig.pattern : "{0}", value);
}

void UI::setCombo(int value)
{
    _combo = value;
    Show(comboDisplayer, Counter::Combo, value);
}

// The label takes the larger of the two combos: setting 7 while 9 is under way shows 9, though
// maxCombo() returns 7.
void UI::setMaxCombo(int value)
{
    _maxCombo = value;
    Show(maxComboDisplayer, Counter::MaxCombo, BestComboShown());
}

void UI::ShowRunningCombo(int value)
{
    runningCombo = value;
    Show(maxComboDisplayer, Counter::MaxCombo, BestComboShown());
}

int UI::BestComboShown() const { return std::max(_maxCombo, runningCombo); }

void UI::setPerfect(int value)
{
    _perfect = value;
    Show(perfectDisplayer, Counter::Perfect, value);
}

void UI::setMiss(int value)
{
    _miss = value;
    Show(missDisplayer, Counter::Miss, value);
}

void UI::ResetStat()
{
    setPerfect(0);
    setMiss(0);
    setMaxCombo(0);
    setCombo(0);
}

void UI::ShowSongList(const std::string& message)
{
    if (songMessage)
        songMessage->text = message;
    if (songUI)
        songUI->SetActive(true);
}

void UI::Start()
{
    ResetStat();
    StartRoutine(ShowSongsSoon());
}

Routine UI::ShowSongsSoon()
{
    co_await WaitForSeconds { 1 };
    // Looked up after the wait, since a song may have started during that second.
    const Ovo::Timeline* timeline = Ovo::Timeline::instance();
    if (songUI && !(timeline && timeline->IsPlaying()))
        songUI->SetActive(true);
}

void UI::Restart()
{
    ResetStat();
    BtnClickSound();
    // Comes after ResetStat, which would otherwise set a best combo stored by this call back to 0.
    if (Ovo::Timeline* timeline = Ovo::Timeline::instance())
        timeline->ResetCombo();
    if (gameOverUI)
        gameOverUI->SetActive(false);
    if (songUI)
        songUI->SetActive(true);
}

void UI::BtnClickSound() { Ovo::Audio::Play(Ovo::AudioList::Btn, Ovo::AudioCategory::SoundEffect); }
