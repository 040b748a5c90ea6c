#pragma once
// Play on the keyboard or a MIDI keyboard. On the computer's keyboard one letter key per target
// (D F J K unless the preferences say other); on a MIDI keyboard every key, each note-on going
// to the target its note number picks by the same wrap rule that sends a song's notes to their
// targets. Either press is judged exactly as a touch on that target, at the same point of the
// frame, before the notes move on. Escape goes back a step: from the game-over panel to the song
// list, from the song list or a song under way to the hub. One per "Game" scene, on the track
// player's object.

#include "platform/engine/Component.h"

#include <string>

namespace Ovo {

class TimelineKeys final : public Velto::Platform::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "TimelineKeys"; }

private:
    // The game-over panel and the song list cover the targets and take the touches; keys wait too.
    static bool PanelShown();
    void JudgePresses();

    std::string keys;
    int hook { -1 };
};

} // namespace Ovo
