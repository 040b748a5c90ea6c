#include "tilegame/screens/menus/KeyBindingRow.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "tilegame/play/PlayKeys.h"

#include <algorithm>
#include <set>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr const char* ESCAPE = "Escape";
// The keys the menus live on: backing out, submitting, walking the focus and starting a run.
constexpr std::array<const char*, 6> RESERVED { "Escape", "AC Back", "Space", "Return", "Keypad Enter", "Tab" };
constexpr const char* WAITING_MARK = "\u2026";

bool IsReserved(const std::string& name) { return std::find(RESERVED.begin(), RESERVED.end(), name) != RESERVED.end(); }

// The letter a key's name stands for ("D" is d), or 0 for any other key.
char LetterOf(const std::string& name)
{
    if (name.size() != 1)
        return 0;
    const char c = name[0];
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c >= 'a' && c <= 'z' ? c : 0;
}

std::string Shown(const std::string& key, KeyGame game)
{
    if (game == KeyGame::Timeline && key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        return std::string(1, static_cast<char>(key[0] - 'a' + 'A'));
    return key;
}

} // namespace

KeyBindingRow::Keys KeyBindingRow::Load(const Preferences& preferences, KeyGame game)
{
    if (game == KeyGame::Tiles)
        return PlayKeys::Bindings(preferences);
    // The letters the timeline game will play with, read by the same rule it reads them by.
    const std::string stored = TimelineSettings::Keys(preferences, SLOTS);
    Keys keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = std::string(1, stored[i]);
    return keys;
}

void KeyBindingRow::Store(Preferences& preferences, KeyGame game, const Keys& keys)
{
    if (game == KeyGame::Tiles)
        PlayKeys::SetBindings(preferences, keys);
    else
        TimelineSettings::StoreKeys(preferences, keys[0] + keys[1] + keys[2] + keys[3]);
    preferences.Save();
}

KeyBindResult KeyBindingRow::Bind(Keys& keys, int slot, const std::string& keyName, KeyGame game)
{
    if (IsReserved(keyName))
        return KeyBindResult::Reserved;
    std::string key = keyName;
    if (game == KeyGame::Timeline) {
        const char letter = LetterOf(keyName);
        if (!letter)
            return KeyBindResult::NotALetter;
        key = std::string(1, letter);
    }
    std::string& chosen = keys.at(static_cast<std::size_t>(slot));
    const auto holder = std::find(keys.begin(), keys.end(), key);
    if (holder == keys.end()) {
        chosen = key;
        return KeyBindResult::Bound;
    }
    std::swap(*holder, chosen);
    return KeyBindResult::Swapped;
}

void KeyBindingRow::Listen(int slot)
{
    // A second press of the waiting slot (Enter on the focused slot) keeps waiting.
    if (slot == listeningSlot || slot < 0 || slot >= SLOTS)
        return;
    Cancel();
    listeningSlot = slot;
    // The press that started the wait may itself be a key (Enter on the focused slot); it is
    // not the answer.
    listenFrame = GetEngine().GetTime().frameCount;
    if (Label* label = slotLabels[static_cast<std::size_t>(slot)].Get())
        label->text = WAITING_MARK;
    ShowDetail("setting_keys_listen");
}

void KeyBindingRow::Cancel()
{
    if (!Listening())
        return;
    listeningSlot = -1;
    ShowKeys();
    ShowDetail("setting_keys_hint");
}

void KeyBindingRow::ShowKeys()
{
    const Keys keys = Load(GetEngine().Prefs(), game);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (Label* label = slotLabels[i].Get(); label && static_cast<int>(i) != listeningSlot)
            label->text = Shown(keys[i], game);
}

void KeyBindingRow::Update()
{
    if (!Listening() || GetEngine().GetTime().frameCount == listenFrame)
        return;
    Input& input = GetEngine().GetInput();
    // A press anywhere gives up the wait, as on a desktop; a press of a slot then waits anew
    // when it lifts and clicks.
    for (const Touch& touch : input.Touches())
        if (touch.phase == TouchPhase::Began) {
            Cancel();
            return;
        }
    for (const KeyEvent& key : input.KeyEvents()) {
        if (!key.pressed)
            continue;
        if (key.name == ESCAPE) {
            // Escape here only gives up the wait: it must not also ask whether to quit.
            input.TakeBackKey();
            Cancel();
            return;
        }
        Offer(key.name);
        if (!Listening())
            return;
    }
}

void KeyBindingRow::Offer(const std::string& keyName)
{
    Keys keys = Load(GetEngine().Prefs(), game);
    switch (Bind(keys, listeningSlot, keyName, game)) {
    case KeyBindResult::Reserved: ShowDetail("setting_keys_reserved"); return;
    case KeyBindResult::NotALetter: ShowDetail("setting_keys_letters"); return;
    case KeyBindResult::Bound:
    case KeyBindResult::Swapped: break;
    }
    Store(GetEngine().Prefs(), game, keys);
    listeningSlot = -1;
    ShowKeys();
    ShowDetail("setting_keys_hint");
}

void KeyBindingRow::OnDisable() { Cancel(); }

void KeyBindingRow::ShowDetail(const char* key)
{
    if (LocalizedLabel* detail = lbDetail.Get())
        detail->SetKey(key);
}

} // namespace Velto::Pellora
