/*
 * Turns named triggers and bools into running clips. The setters only record a request; Update
 * consumes it, triggers first and bools after, so changes made between two updates are settled
 * together. Triggers share one state routine while each bool has its own, so starting a bool's
 * clip leaves the trigger's clip running.
 */
#include "platform/render/Animator.h"

#include <algorithm>

namespace Velto::Platform {

void Animator::AddTrigger(const std::string& name, Clip clip)
{
    if (name == currentState)
        stateRoutine.Stop();
    triggerClips[name] = std::move(clip);
}

void Animator::AddBool(const std::string& name, Clip whenTrue, Clip whenFalse)
{
    // Creates the entry or keeps an existing one with its value and pending flag, so a SetBool
    // made before registration still starts its clip if no Update has come between.
    BoolParameter& parameter = bools[name];
    parameter.running.Stop();
    parameter.whenTrue = std::move(whenTrue);
    parameter.whenFalse = std::move(whenFalse);
}

void Animator::SetTrigger(const std::string& name)
{
    if (!IsTriggerSet(name))
        triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers, name); }

bool Animator::IsTriggerSet(const std::string& name) const { return std::find(triggers.begin(), triggers.end(), name) != triggers.end(); }

void Animator::SetBool(const std::string& name, bool value)
{
    BoolParameter& parameter = bools[name];
    if (parameter.value == value)
        return;
    // Going true and back to false before an Update leaves pending set, so the false clip still
    // starts.
    parameter.value = value;
    parameter.pending = true;
}

bool Animator::GetBool(const std::string& name) const
{
    auto it = bools.find(name);
    return it != bools.end() && it->second.value;
}

void Animator::StartState(const std::string& name, const Clip& clip)
{
    stateRoutine.Stop();
    currentState = name;
    if (clip)
        stateRoutine = StartRoutine(clip());
}

void Animator::Update()
{
    // In the order they were set: the state that stays is the one fired last. The two lists
    // trade their storage every frame, so firing triggers allocates nothing once both have grown.
    firing.swap(triggers);
    for (std::string& name : firing) {
        auto clip = triggerClips.find(name);
        // Unregistered names go back in the queue and fire once a clip is registered for them.
        if (clip == triggerClips.end())
            triggers.push_back(std::move(name));
        else
            StartState(name, clip->second);
    }
    firing.clear();
    for (auto& [name, parameter] : bools) {
        if (!parameter.pending)
            continue;
        parameter.pending = false;
        parameter.running.Stop();
        const Clip& clip = parameter.value ? parameter.whenTrue : parameter.whenFalse;
        if (clip)
            parameter.running = StartRoutine(clip());
    }
}

} // namespace Velto::Platform
