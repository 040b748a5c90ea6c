#pragma once
// Named animation parameters, the way the game drives its effects: SetTrigger("NewBest"),
// SetBool("show", true). What each name does is registered in code as a clip, a routine that
// animates whatever it captures (a fade, a pulse, a slide):
//
//     animator.AddTrigger("Hit", [this]() -> Routine { co_await Pulse(); });
//     animator.AddBool("show", ShowClip, HideClip);
//
// A trigger stays set until the animator consumes it in its Update, which starts the clip and
// ends the clip an earlier trigger started (one state at a time, as in a state machine). A
// bool starts its true or false clip when its value changes, ending that bool's previous clip.
// Trigger and bool clips run side by side. Names nobody registered are kept and do nothing,
// so the game may fire a trigger whose animation the scene does not have.
//
// Clips are routines on this component: they end when it is disabled with its object or
// destroyed. A clip's captures live in the std::function stored here, so registering a name
// again first ends the clip that runs from the old one.

#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Velto::Platform {

class Animator final : public Component {
public:
    using Clip = std::function<Routine()>;

    void AddTrigger(const std::string& name, Clip clip);
    void AddBool(const std::string& name, Clip whenTrue, Clip whenFalse = {});

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // The trigger whose clip ran last ("" before any), and whether that clip is still running.
    const std::string& CurrentState() const { return currentState; }
    bool IsPlaying() const { return stateRoutine.IsRunning(); }

    void Update() override;
    const char* TypeName() const override { return "Animator"; }

private:
    struct BoolParameter {
        bool value { false };
        bool pending { false }; // changed since its clip last started
        Clip whenTrue;
        Clip whenFalse;
        RoutineHandle running;
    };
    void StartState(const std::string& name, const Clip& clip);

    std::map<std::string, Clip> triggerClips;
    std::vector<std::string> triggers; // set and not yet consumed, in the order they were set
    std::vector<std::string> firing;   // the triggers being consumed by this Update
    std::map<std::string, BoolParameter> bools;
    std::string currentState;
    RoutineHandle stateRoutine;
};

} // namespace Velto::Platform
