/*
 * Carries a pooled tile through one use: Setup hangs it on the track and arms it, Press spends it,
 * and Reset returns it to the pool's parent. The isClickable flag links these steps, since a press
 * clears it and only Setup or Reset sets it again here. A press that counts plays the tile's
 * notes, adds to the score and starts a fade that Update carries on frame by frame.
 */
#include "tilegame/play/NoteSimple.h"

#include "platform/engine/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/RunServices.h"

#include <algorithm>

namespace Velto::Pellora {

PelloraGamePlay* NoteSimple::Gameplay() const
{
    InGameUIController* owner = controller.Get();
    return owner ? owner->gameplay.Get() : nullptr;
}

void NoteSimple::Setup(TileData* tile, Platform::Vec3 spawnPos, int index, int column, int tileHeight)
{
    (void)tileHeight; // an ordinary note is always one row high, whatever the row placement says
    if (!isBonus) {
        tileIndex = index;
        data = tile;
    }
    indexColumn = column;
    InGameUIController* owner = controller.Get();
    if (owner)
        GetGameObject().SetParent(owner->lineRoot.Get(), Platform::Reparent::KeepLocalPosition);
    GetTransform().SetLocalScale({ 1, 1, 1 });
    // Local to the parent set just above, so the column and height are in track units.
    GetTransform().SetLocalPosition(
        { InGameUIController::tileWidth * static_cast<float>(column), spawnPos.y + static_cast<float>(InGameUIController::fixStartHeight), 0 });
    // Other tile types leave with only parent, scale and position set; their hit area and flags
    // are not touched here.
    if (tile && tile->type == TileType::Normal) {
        FitHitArea(BASE_COLLIDER_HEIGHT, 200.0f);
        height = NOTE_HEIGHT;
        isClickable = true;
        isFinish = false;
        StopFaceFade();
        SetFaceAlpha(1);
    }
}

void NoteSimple::FitHitArea(float baseHeight, float extraBase)
{
    if (!box)
        return;
    const PelloraGamePlay* gameplay = Gameplay();
    const float ratio = gameplay ? gameplay->GetSpeedRatio() : 1.0f;
    float extra = 0;
    float width = BASE_COLLIDER_WIDTH;
    if (ratio > 0) {
        // At ratio 1.5 with extraBase 200, extra is 120 + 200 = 320; from ratio 2 upward the speed
        // part stays at 240.
        extra = std::min((ratio - 1.0f) * 240.0f, 240.0f) + extraBase;
        width = ratio < MAX_COLLIDER_EXPAND ? ratio * BASE_COLLIDER_WIDTH : BASE_COLLIDER_WIDTH * MAX_COLLIDER_EXPAND;
    }
    box->size = { width, baseHeight + extra };
    // The offset is the box's centre, so a quarter shift puts three quarters of the extra above
    // the tile and one quarter below.
    box->offset = { colliderOffset.x, colliderOffset.y + extra * 0.25f };
}

void NoteSimple::Reset()
{
    ++placement;
    GetGameObject().SetParent(poolRoot.Get(), Platform::Reparent::KeepLocalPosition);
    GetTransform().SetLocalScale({ 1, 1, 1 });
    GetTransform().SetLocalPosition({ 0, 0, 0 });
    isSyncToServer = false;
    isFinish = false;
    isClickable = true;
    StopFaceFade();
    SetFaceVisible(true);
}

bool NoteSimple::TakePress(const TouchCover* touch)
{
    // Kept even when the press is then refused; a null touch leaves the earlier one in place.
    if (touch)
        touchCover = *touch;
    if (!isClickable)
        return false;
    isFinish = true;
    isClickable = false;
    return true;
}

void NoteSimple::SoundAndScoreTap()
{
    PelloraGamePlay* gameplay = Gameplay();
    // A note without data makes no sound but still scores.
    if (data && gameplay)
        RunServices::PlayTileNotes(*data, gameplay->GetSpeedRatio());
    if (gameplay) {
        gameplay->IncreaseAndShowScore(1);
        gameplay->TileFinished();
    }
    RunServices::CountAchievement("totalNoteHit");
}

void NoteSimple::Press(const TouchCover* touch)
{
    if (!TakePress(touch))
        return;
    SoundAndScoreTap();
    FadeFace(0.1f, 0.1f);
}

void NoteSimple::FadeFace(float alpha, float seconds)
{
    if (!sprite)
        return;
    if (seconds <= 0) {
        SetFaceAlpha(alpha);
        fadeSpeed = 0;
        return;
    }
    fadeTarget = alpha;
    // From alpha 1 to 0.1 in 0.1 seconds gives 9 per second. The tiny minimum keeps the speed
    // above zero, which Update reads as no fade running.
    fadeSpeed = std::max(std::abs(alpha - sprite->color.a) / seconds, 1e-6f);
}

void NoteSimple::SetFaceAlpha(float alpha)
{
    if (sprite)
        sprite->color.a = alpha;
}

void NoteSimple::SetFaceVisible(bool visible)
{
    if (sprite)
        sprite->SetEnabled(visible);
}

void NoteSimple::Update()
{
    if (fadeSpeed <= 0 || !sprite)
        return;
    const float step = fadeSpeed * GetEngine().GetTime().deltaTime;
    float& alpha = sprite->color.a;
    // Clamping lands alpha exactly on the target, so the equality test below can end the fade.
    alpha = alpha < fadeTarget ? std::min(alpha + step, fadeTarget) : std::max(alpha - step, fadeTarget);
    if (alpha == fadeTarget)
        fadeSpeed = 0;
}

} // namespace Velto::Pellora
