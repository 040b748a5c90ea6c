#pragma once
// A toggle: a button that turns on and off when clicked (or submitted from the keyboard), and a
// mark object shown only while it is on (a tick, the lit face of a tab). Toggles in one
// ToggleGroup behave as tabs: clicking one turns it on and the others off, and the one that is
// on stays on when clicked again. Needs the Button of its object (made here when missing); the
// Button keeps the press look, the focus and the after-click hooks. A toggle may also say its
// state in words: given a caption for each state, its label (the button's child "text") reads
// the one of the state it is in, in the current language. Lives with its object.
//
//     Toggle& sound = Ui::CreateToggle(box, "Sound", style, Ui::Key { "setting_on" });
//     sound.SetCaptionKeys("setting_on", "setting_off");
//     sound.SetIsOn(prefs.sound, ToggleNotify::No);
//     sound.AddValueChangedHandler([&](bool on) { prefs.sound = on; });

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace Velto::Platform {

class Button;
class GameObject;
class ToggleGroup;

enum class ToggleNotify { Yes, No };

class Toggle final : public Component {
public:
    bool IsOn() const { return on; }
    // Handlers hear only real changes, and only with ToggleNotify::Yes.
    void SetIsOn(bool value, ToggleNotify notify = ToggleNotify::Yes);

    // Shown while on, hidden while off.
    void SetMark(GameObject* mark);
    GameObject* Mark() const { return mark.Get(); }
    // The localization keys its label shows while on and while off. The label is the child
    // "text" with a LocalizedLabel, as Ui::CreateToggle makes it; without one nothing shows.
    void SetCaptionKeys(std::string onKey, std::string offKey);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group.Get(); }

    int AddValueChangedHandler(std::function<void(bool on)> handler);
    void RemoveValueChangedHandler(int id);

    Button& GetButton() const;

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void Clicked();
    void ShowMark();
    void ShowCaption();

    struct Handler {
        int id;
        std::function<void(bool)> run;
    };

    bool on { false };
    Handle<GameObject> mark;
    Handle<ToggleGroup> group;
    std::string onCaptionKey;
    std::string offCaptionKey;
    std::vector<Handler> handlers;
    int nextHandlerId { 1 };
};

// Keeps one of its toggles on: a row of tabs. Put it anywhere (usually the tabs' parent) and
// give each toggle to it with Toggle::SetGroup. When a tab is chosen the one left hears that it
// turned off before the chosen one hears that it turned on. Lives with its object.
class ToggleGroup final : public Component {
public:
    // The toggle that is on, or null while none is.
    Toggle* ActiveToggle() const;
    const char* TypeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    void TurnedOn(const Toggle& toggle, ToggleNotify notify);

    std::vector<Handle<Toggle>> toggles;
};

// A mark that shows one of two looks, on or off: a star that is earned or not. It shows its
// `onLook` object while on and its `offLook` object while off (either may be absent), and does
// nothing on a press. Lives with its object.
class ToggleMark final : public Component {
public:
    bool IsOn() const { return on; }
    void SetIsOn(bool value);
    void SetLooks(GameObject* onLook, GameObject* offLook);

    const char* TypeName() const override { return "ToggleMark"; }

private:
    void Show();

    bool on { false };
    Handle<GameObject> onLook;
    Handle<GameObject> offLook;
};

} // namespace Velto::Platform
