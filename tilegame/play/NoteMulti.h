#pragma once
// A long note: a tile that is pressed and then held while the track runs over it. A lit fill
// climbs from the touch point as the view moves; held to the top, the note gives the rest of its
// points and shows them. Pooled like every note (see NoteSimple).

#include "tilegame/model/LongNotePlayedData.h"
#include "tilegame/play/NoteSimple.h"

#include <array>
#include <memory>

namespace Velto::Platform {
struct Sprite;
}

namespace Velto::Pellora {

class NumericSprite;

class NoteMulti final : public NoteSimple {
public:
    static constexpr float MAX_COLLIDER_ADDITIONAL_SIZE = 240.0f;
    static constexpr float ACCEPT_PASS_DISTANCE = 700.0f;

    LongNotePlayedData playData;
    // The parts of the long face, children of the note made with it.
    Platform::SpriteRenderer* headSprite { nullptr };
    Platform::SpriteRenderer* tailSprite { nullptr };
    Platform::SpriteRenderer* bgSprite { nullptr };
    // A light over the note that pulses while it is held.
    Platform::SpriteRenderer* blinkEffect { nullptr };
    Platform::GameObject* touchKeepEffect { nullptr };
    // The face for wide screens, and the head's idle and full looks.
    std::shared_ptr<Platform::Sprite> sprite43Ratio;
    std::array<std::shared_ptr<Platform::Sprite>, 2> spriteHead {};
    Platform::GameObject* objActive { nullptr };
    NumericSprite* lbScoreLabel { nullptr };

    float cacheYHeight { 0 };
    bool isMoveComplete { false };
    bool isActiveAuto { false };

    // The long set-up: the ordinary one, then the long face, its label and a larger hit area.
    void SetupLong(TileData* tile, Platform::Vec3 spawnPos, int index, int column, int tileHeight);

    void Reset() override;
    void Press(const TouchCover* touch) override;
    void OnKeepTouch() override {}
    // Completes the hold, once: the remaining points, the score label, the dimmed face.
    void OnReleaseTouch() override;
    float GetDistanceAcceptPass() const override { return ACCEPT_PASS_DISTANCE; }

    // Shows the lit part from a track position (the touch point) upward.
    void OnShowUIWhenPress(Platform::Vec3 trackPoint);
    void DrawFill();
    void SetHeadFull();
    // Ends what a hold shows while the finger is down (the blink); the glow is the controller's.
    void EndHoldEffects();

    void Update() override;
    const char* TypeName() const override { return "NoteMulti"; }

private:
    float blinkClock { -1 }; // seconds into the blink; negative when it does not run
};

} // namespace Velto::Pellora
