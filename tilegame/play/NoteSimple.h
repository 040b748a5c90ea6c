#pragma once
// A note object on the track: shows one ordinary tile and is the base of every note kind (long,
// diamond, start). Notes are made in advance by the note controller, pooled, and set up again
// for tile after tile; they are never destroyed during play. A note stands in track units, its
// position being its lower-left corner, under the controller's track root.
//
// Placement() changes every time the note goes back to its pool: anything that keeps a note
// across frames keeps a NoteRef, which turns null once the note shows another tile.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Theme.h"
#include "tilegame/model/TileData.h"
#include "tilegame/play/TouchCover.h"

#include <cstdint>

namespace Velto::Platform {
class BoxCollider2D;
class SpriteRenderer;
} // namespace Velto::Platform

namespace Velto::Pellora {

class InGameUIController;
class PelloraGamePlay;

class NoteSimple : public Platform::Component {
public:
    static constexpr float BASE_COLLIDER_WIDTH = 322.0f;
    static constexpr float BASE_COLLIDER_HEIGHT = 480.0f;
    static constexpr float MAX_COLLIDER_EXPAND = 1.2f;
    static constexpr int NOTE_HEIGHT = 480;

    // The tile face and the hit area, made with the note; both live on the note's own objects.
    Platform::SpriteRenderer* sprite { nullptr };
    // The face's own colour, which a set-up brings back after a tap has faded it.
    Platform::Color faceColor { Platform::Theme::TILE };
    Platform::BoxCollider2D* box { nullptr };
    // The hit area's centre relative to the note's corner before it is enlarged.
    Platform::Vec2 colliderOffset { 136.0f, 240.0f };

    bool isLongNote { false };
    bool isBonus { false };
    // The tile shown: an entry of the run's tile list, which outlives every note on the track.
    TileData* data { nullptr };
    int indexColumn { 0 };
    int height { NOTE_HEIGHT };
    bool isClickable { true };
    TouchCover touchCover;
    bool isFinish { false };
    int tileIndex { 0 };
    bool isSyncToServer { false };

    // Set by the controller when it makes the note.
    Platform::Handle<InGameUIController> controller;
    Platform::Handle<Platform::GameObject> poolRoot;

    std::uint32_t Placement() const { return placement; }

    // The ordinary set-up: the note takes the tile and stands at its place on the track.
    void Setup(TileData* tile, Platform::Vec3 spawnPos, int index, int column, int tileHeight);

    virtual void Reset();
    // A press without a touch (listening mode, a diamond) passes null.
    virtual void Press(const TouchCover* touch);
    virtual void OnKeepTouch() {}
    virtual void OnReleaseTouch() {}
    // How far above the note's corner the lower edge of the screen may pass before the note
    // counts as missed.
    virtual float GetDistanceAcceptPass() const { return static_cast<float>(NOTE_HEIGHT); }

    // The face fades toward alpha over seconds, stepped with the frames; a new fade or
    // StopFaceFade ends the running one.
    void FadeFace(float alpha, float seconds);
    void StopFaceFade() { fadeSpeed = 0; }
    void SetFaceAlpha(float alpha);
    void SetFaceVisible(bool visible);

    void Update() override;
    const char* TypeName() const override { return "NoteSimple"; }

protected:
    PelloraGamePlay* Gameplay() const;
    // The start of every press: keeps the touch, and takes the note when it can still be
    // tapped (false: it was tapped already and the press does nothing more).
    bool TakePress(const TouchCover* touch);
    // What a correct tap on a tile gives: its notes sounded, a point, one more tile consumed,
    // and the hit counted for the achievements.
    void SoundAndScoreTap();
    // Resizes the hit area for the run's speed ratio: the faster the run, the larger the area.
    void FitHitArea(float baseHeight, float extraBase);

private:
    std::uint32_t placement { 1 };
    float fadeTarget { 1 };
    float fadeSpeed { 0 }; // alpha per second; 0 when no fade runs
};

} // namespace Velto::Pellora
