#pragma once
// The start tile: the first row of every run. It shows a loading state while the run gets
// ready, then "Start"; tapping it starts play. One per game screen, made with the scene.

#include "tilegame/play/NoteSimple.h"

namespace Velto::Pellora {

class NoteStart final : public NoteSimple {
public:
    // The tile's "Start", in the player's language.
    static constexpr const char* CAPTION_KEY = "maingame_start";

    Platform::GameObject* textStart { nullptr };
    Platform::GameObject* loadingAnimation { nullptr };

    void ShowLoading(bool loading);
    bool IsLoading() const { return loading; }

    // Starts the run, unless the run is still getting ready.
    void Press(const TouchCover* touch) override;
    const char* TypeName() const override { return "NoteStart"; }

private:
    bool loading { false };
};

} // namespace Velto::Pellora
