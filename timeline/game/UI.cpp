#include "timeline/game/UI.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "timeline/game/GameConfig.h"

using namespace Velto::Platform;

std::string FillCounterTemplate(const std::string& text, const std::string& pattern, int value)
{
    if (pattern.empty())
        return text;
    const std::string number = std::to_string(value);
    std::string filled;
    filled.reserve(text.size() + number.size());
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(pattern, at);
        filled.append(text, at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos)
            return filled;
        filled += number;
        at = found + pattern.size();
    }
}

void UI::Show(Label* displayer, const std::string& text, int value)
{
    if (!displayer)
        return;
    const GameConfig* config = GameConfig::instance();
    // A template is a localization key, or a text as it stands when the table has no such key.
    displayer->text = config ? FillCounterTemplate(Localization::Of(GetEngine()).Get(text), config->uIConfig.pattern, value)
                             : std::to_string(value);
}

void UI::setCombo(int value)
{
    _combo = value;
    const GameConfig* config = GameConfig::instance();
    Show(comboDisplayer, config ? config->uIConfig.combo : "", value);
}

void UI::setMaxCombo(int value)
{
    _maxCombo = value;
    const GameConfig* config = GameConfig::instance();
    Show(maxComboDisplayer, config ? config->uIConfig.maxCombo : "", value);
}

void UI::setPerfect(int value)
{
    _perfect = value;
    const GameConfig* config = GameConfig::instance();
    Show(perfectDisplayer, config ? config->uIConfig.perfect : "", value);
}

void UI::setMiss(int value)
{
    _miss = value;
    const GameConfig* config = GameConfig::instance();
    Show(missDisplayer, config ? config->uIConfig.miss : "", value);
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
