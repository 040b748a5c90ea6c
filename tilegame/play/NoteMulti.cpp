/*
 * Runs a long note through one placement: SetupLong shapes it, Press takes the finger and gives
 * the first point, and OnReleaseTouch gives the rest. While it is held, cacheYHeight is the height
 * of the lit fill above the note's foot, and DrawFill turns it into the tail's size and the head's
 * place. isMoveComplete makes the ending happen once, and blinkClock tells Update whether the
 * light pulses.
 */
#include "tilegame/play/NoteMulti.h"

#include "platform/render/SpriteRenderer.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/NumericSprite.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/RunServices.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

namespace {

// The lit fill starts a little above the finger, so the press shows at once.
constexpr float PRESS_FILL_LEAD = 160.0f;
constexpr float FILL_TOP_GAP = 10.0f;
constexpr float HEAD_DROP = 48.0f;
// At or below this scale the wide face is used; with scale = 0.5625 / aspect that means an aspect
// of about 0.7 or more, such as 3:4.
constexpr float WIDE_SCREEN_SCALE = 0.8f;
constexpr float BLINK_RATE = 4.0f * 3.14159265f;

void ShowObject(Platform::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

// Setup refreshes height, flags and hit area just for tiles of type Normal, so a long tile needs
// them set again here, after that call. A reused note also still has the last hold's look, which
// is why the head, fill, background and colour are put back.
void NoteMulti::SetupLong(TileData* tile, Platform::Vec3 spawnPos, int index, int column, int tileHeight)
{
    Setup(tile, spawnPos, index, column, tileHeight);
    InGameUIController* owner = controller.Get();
    if (lbScoreLabel) {
        if (tile && owner)
            lbScoreLabel->SetText(owner->ScoreLabelText(tile->score));
        lbScoreLabel->SetAlpha(1);
        lbScoreLabel->GetGameObject().SetActive(false);
    }
    if (bgSprite && sprite43Ratio && owner && owner->scale <= WIDE_SCREEN_SCALE)
        bgSprite->sprite = sprite43Ratio;
    height = tileHeight;
    // Its height comes from the pass distance, not the note's length: 700 + 100 = 800 at speed
    // ratio 1, and 700 + 220 = 920 at ratio 1.5.
    FitHitArea(ACCEPT_PASS_DISTANCE, 100.0f);

    const float tall = static_cast<float>(height);
    if (sprite)
        sprite->size.y = tall;
    if (bgSprite)
        bgSprite->size.y = tall;
    if (blinkEffect)
        blinkEffect->size.y = tall;
    if (lbScoreLabel)
        lbScoreLabel->GetTransform().SetLocalPosition({ 40.0f, tall, 0 });

    playData = LongNotePlayedData {};
    ShowObject(objActive, false);
    if (headSprite && spriteHead[0])
        headSprite->sprite = spriteHead[0];
    cacheYHeight = 0;
    isClickable = true;
    isFinish = false;
    isMoveComplete = false;
    isActiveAuto = false;
    StopFaceFade();
    if (bgSprite)
        bgSprite->SetEnabled(true);
    if (sprite)
        sprite->color = faceColor;
}

void NoteMulti::Reset()
{
    NoteSimple::Reset();
    EndHoldEffects();
    ShowObject(objActive, false);
    if (lbScoreLabel)
        lbScoreLabel->GetGameObject().SetActive(false);
    cacheYHeight = 0;
    isMoveComplete = false;
    isActiveAuto = false;
}

void NoteMulti::Press(const TouchCover* touch)
{
    if (!TakePress(touch))
        return;
    isMoveComplete = false;
    InGameUIController* owner = controller.Get();
    // A press without a touch has no finger to follow, so neither the touch cache nor the glow is
    // used.
    if (touch && owner)
        owner->CacheTouchForNote(*touch, *this);
    SoundAndScoreTap();
    PelloraGamePlay* gameplay = Gameplay();
    const bool listening = gameplay && gameplay->isListenThisSong;
    if (listening)
        isActiveAuto = true;
    if (blinkEffect) {
        blinkEffect->SetEnabled(true);
        blinkClock = 0;
    }
    if (!listening && owner && touch)
        owner->ShowHoldGlow(*this, touch->position);
}

// Both heights are in track units. A touch at 1000 on a note placed at 900 gives 1000 + 160 - 900
// = 260.
void NoteMulti::OnShowUIWhenPress(Platform::Vec3 trackPoint)
{
    cacheYHeight = trackPoint.y + PRESS_FILL_LEAD - GetTransform().LocalPosition().y;
    DrawFill();
    ShowObject(objActive, true);
}

// Limits the fill to the note's length but leaves cacheYHeight as it is. A fill of 260 makes the
// tail 250 high and puts the head at 212; the lower limit of 0 keeps a short fill from going
// negative.
void NoteMulti::DrawFill()
{
    const float fill = std::min(cacheYHeight, static_cast<float>(height));
    if (tailSprite)
        tailSprite->size.y = std::max(0.0f, fill - FILL_TOP_GAP);
    if (headSprite)
        headSprite->GetTransform().SetLocalPosition({ headSprite->GetTransform().LocalPosition().x, std::max(0.0f, fill - HEAD_DROP), 0 });
}

void NoteMulti::SetHeadFull()
{
    if (headSprite && spriteHead[1])
        headSprite->sprite = spriteHead[1];
}

void NoteMulti::OnReleaseTouch()
{
    if (isMoveComplete)
        return;
    isMoveComplete = true;
    if (lbScoreLabel)
        lbScoreLabel->GetGameObject().SetActive(true);
    // One point was already given at the press, so a tile worth 5 adds 4 here.
    if (PelloraGamePlay* gameplay = Gameplay(); gameplay && data)
        gameplay->IncreaseAndShowScore(data->score - 1);
    if (bgSprite)
        bgSprite->SetEnabled(false);
    ShowObject(objActive, false);
    FadeFace(0.25f, 0.1f);
    EndHoldEffects();
}

void NoteMulti::EndHoldEffects()
{
    // A negative clock is what makes Update skip the pulse.
    blinkClock = -1;
    if (blinkEffect)
        blinkEffect->SetEnabled(false);
}

void NoteMulti::Update()
{
    NoteSimple::Update();
    if (blinkClock < 0 || !blinkEffect)
        return;
    blinkClock += GetEngine().GetTime().deltaTime;
    // A soft pulse, twice a second; a steady light with reduced motion chosen.
    const float wave = GetEngine().GetAccessibility().reducedMotion ? 0.5f : 0.5f + 0.5f * std::cos(blinkClock * BLINK_RATE);
    // Alpha swings between 0.15 and 0.40, beginning at the bright end; reduced motion holds it at
    // 0.275.
    blinkEffect->color.a = 0.15f + 0.25f * wave;
}

} // namespace Velto::Pellora
