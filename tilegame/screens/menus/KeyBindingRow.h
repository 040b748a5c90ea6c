#pragma once
// The settings row that shows one game's four play keys and lets the player change them: a
// press on a key's slot waits for the next key ("Press a key…"), Escape or a press elsewhere
// gives up, and a key another slot holds swaps places with it. Escape, Space, Enter and Tab
// stay the menus' and are refused; the timeline game reads letters only. Each choice is saved
// at once in that game's preference, which the game reads when its next run starts. Lives with
// its row of the settings screen; leaving the screen gives up a wait.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <array>
#include <cstdint>
#include <string>

namespace Velto::Platform {
class Label;
class LocalizedLabel;
class Preferences;
} // namespace Velto::Platform

namespace Velto::Pellora {

enum class KeyGame { Tiles, Timeline };

enum class KeyBindResult { Bound, Swapped, Reserved, NotALetter };

class KeyBindingRow final : public Platform::Component {
public:
    static constexpr int SLOTS = 4;
    using Keys = std::array<std::string, SLOTS>;

    KeyGame game { KeyGame::Tiles };
    std::array<Platform::Handle<Platform::Label>, SLOTS> slotLabels;
    Platform::Handle<Platform::LocalizedLabel> lbDetail;

    // The game's keys as stored, by the names the keyboard gives them ("D", "Left Shift").
    static Keys Load(const Platform::Preferences& preferences, KeyGame game);
    static void Store(Platform::Preferences& preferences, KeyGame game, const Keys& keys);
    // Puts the key of this name in the slot; a key another slot holds moves to the slot's old
    // key. A refused key changes nothing.
    static KeyBindResult Bind(Keys& keys, int slot, const std::string& keyName, KeyGame game);

    // Waits for the key of this slot (a press of the slot).
    void Listen(int slot);
    void Cancel();
    bool Listening() const { return listeningSlot >= 0; }
    int ListeningSlot() const { return listeningSlot; }
    // Shows the stored keys in the slots.
    void ShowKeys();

    void Update() override;
    void OnDisable() override;
    const char* TypeName() const override { return "KeyBindingRow"; }

private:
    void Offer(const std::string& keyName);
    void ShowDetail(const char* key);

    int listeningSlot { -1 };
    std::int64_t listenFrame { -1 };
};

} // namespace Velto::Pellora
