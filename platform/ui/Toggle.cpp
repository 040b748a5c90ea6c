/*
 * Turns clicks on a Button into an on/off state and carries each change to a mark object, a
 * caption and the value-changed handlers. A toggle and its group call each other: SetIsOn(true)
 * reports to TurnedOn, which calls SetIsOn(false) on the others, and turning off reports nothing
 * back, so the exchange ends there. The links between them are handles, looked up at each use and
 * skipped when empty.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"

#include <exception>
#include <string>

namespace Velto::Platform {

void Toggle::Awake()
{
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button)
        button = &GetGameObject().AddComponent<Button>();
    // Through a handle: the toggle may be removed from its object while the button stays.
    button->AddClickHandler([self = Handle<Toggle>(this)] {
        if (Toggle* toggle = self.Get())
            toggle->Clicked();
    });
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* owner = group.Get())
        owner->Remove(*this);
}

// Needs the Button to be there still: Awake finds or makes it, and the result is not checked for
// null here.
Button& Toggle::GetButton() const { return *GetGameObject().GetComponent<Button>(); }

void Toggle::Clicked()
{
    // In a group the toggle that is on stays on: a tab is left by choosing another.
    if (on && group.Get())
        return;
    SetIsOn(!on);
}

void Toggle::SetIsOn(bool value, ToggleNotify notify)
{
    if (on == value)
        return;
    // Stored before anyone is told, so a handler that reads IsOn sees the new state and one that
    // sets the same value again returns at once.
    on = value;
    ShowMark();
    ShowCaption();
    // The group goes before this toggle's own handlers. With A on and B chosen, A's handlers hear
    // false, then B's hear true.
    if (on)
        if (ToggleGroup* owner = group.Get())
            owner->TurnedOn(*this, notify);
    if (notify == ToggleNotify::No)
        return;
    // Indexes, not iterators: a handler may add handlers.
    const std::size_t count = handlers.size();
    for (std::size_t i = 0; i < count && i < handlers.size(); ++i) {
        try {
            handlers[i].run(on);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a value-changed handler of '") + Name() + "': " + e.what());
        }
    }
}

void Toggle::SetMark(GameObject* object)
{
    mark = Handle<GameObject>(object);
    ShowMark();
}

void Toggle::ShowMark()
{
    if (GameObject* object = mark.Get())
        object->SetActive(on);
}

void Toggle::SetCaptionKeys(std::string onKey, std::string offKey)
{
    onCaptionKey = std::move(onKey);
    offCaptionKey = std::move(offKey);
    ShowCaption();
}

void Toggle::ShowCaption()
{
    // With neither key given, the label keeps the text it was made with.
    if (onCaptionKey.empty() && offCaptionKey.empty())
        return;
    GameObject* text = GetGameObject().Find("text");
    if (LocalizedLabel* caption = text ? text->GetComponent<LocalizedLabel>() : nullptr)
        caption->SetKey(on ? onCaptionKey : offCaptionKey);
}

void Toggle::SetGroup(ToggleGroup* value)
{
    // Leaving first keeps the toggle from being listed twice when the same group is set again. A
    // null value only leaves.
    if (ToggleGroup* old = group.Get())
        old->Remove(*this);
    group = Handle<ToggleGroup>(value);
    if (value)
        value->Add(*this);
}

int Toggle::AddValueChangedHandler(std::function<void(bool)> handler)
{
    handlers.push_back({ nextHandlerId, std::move(handler) });
    return nextHandlerId++;
}

void Toggle::RemoveValueChangedHandler(int id)
{
    std::erase_if(handlers, [id](const Handler& handler) { return handler.id == id; });
}

Toggle* ToggleGroup::ActiveToggle() const
{
    for (const Handle<Toggle>& handle : toggles)
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn())
            return toggle;
    return nullptr;
}

void ToggleGroup::Add(Toggle& toggle)
{
    toggles.push_back(Handle<Toggle>(&toggle));
    // A toggle that joins while on wins over the one already on, and no handler hears of it.
    if (toggle.IsOn())
        TurnedOn(toggle, ToggleNotify::No);
}

void ToggleGroup::Remove(const Toggle& toggle)
{
    // Also sweeps out entries whose toggle is already gone.
    std::erase_if(toggles, [&](const Handle<Toggle>& handle) { return !handle.Get() || handle.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(const Toggle& chosen, ToggleNotify notify)
{
    for (const Handle<Toggle>& handle : toggles)
        if (Toggle* other = handle.Get(); other && other != &chosen)
            other->SetIsOn(false, notify);
}

void ToggleMark::SetIsOn(bool value)
{
    // There is no early return for an unchanged value, so each call sets both looks again.
    on = value;
    Show();
}

void ToggleMark::SetLooks(GameObject* onObject, GameObject* offObject)
{
    onLook = Handle<GameObject>(onObject);
    offLook = Handle<GameObject>(offObject);
    Show();
}

void ToggleMark::Show()
{
    if (GameObject* object = onLook.Get())
        object->SetActive(on);
    if (GameObject* object = offLook.Get())
        object->SetActive(!on);
}

} // namespace Velto::Platform
