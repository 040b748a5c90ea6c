#include "timeline/game/NoteTransition.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Grades.h"
#include "timeline/game/Note.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineTransition.h"
#include "timeline/game/TimingStats.h"
#include "timeline/game/UI.h"

using namespace Velto::Platform;

namespace {

// A target has no rotation in this engine, so its up direction is the world's.
constexpr Vec3 UP { 0, 1, 0 };

// The static fallback keeps the returned reference valid when there is no configuration.
const GameConfig::NoteTransition& Travel()
{
    static const GameConfig::NoteTransition FALLBACK;
    const GameConfig* config = GameConfig::instance();
    return config ? config->noteTransition : FALLBACK;
}

} // namespace

void NoteTransition::RememberColors()
{
    colors.clear();
    for (const Image* image : images)
        colors.push_back(image->color);
}

void NoteTransition::OnEnable()
{
    for (std::size_t i = 0; i < images.size() && i < colors.size(); ++i)
        images[i]->color = colors[i];
}

void NoteTransition::Play(int noteNumber, const TimelineData& /*timeline*/, Ovo::Note& note, double startTime)
{
    GetGameObject().SetParent(&note.GetGameObject(), Reparent::KeepLocalPosition);
    GetTransform().SetLocalPosition(UP * Travel().initOffset);
    GetTransform().SetLocalScale({ 1, 1, 1 });
    ++placement;
    noteId = noteNumber;
    launchTime = startTime;
    target = &note;
    timeline = Ovo::Timeline::instance();
    note.AppendNote(*this);
    if (timelineTransition)
        timelineTransition->Show();
    const Vec3 start = GetTransform().LocalPosition();
    moveThread = StartRoutine(C_Move(start, start + UP * Travel().movingDistance));
}

Routine NoteTransition::C_Move(Vec3 start, Vec3 end)
{
    // The routine runs on this note's own component, so `this` lives as long as the routine.
    evaluate = 0;
    for (;;) {
        const Ovo::Timeline* player = timeline.Get();
        if (!player)
            co_return;
        // The picture travels on the clock the player hears; the journey ends, and the note is
        // missed, on the clock taps are judged by, so a player's latency moves the miss as it
        // moves the taps, and every grade band stays within reach (a late player's note waits
        // at its target for the tap).
        GetTransform().SetLocalPosition(start + (end - start) * Clamp01(EvaluateAt(player->ClockNow())));
        evaluate = EvaluateAt(player->JudgedNow());
        if (evaluate >= 1)
            break;
        co_await NextFrame {};
    }
    Arrived();
}

void NoteTransition::Arrived()
{
    Ovo::Timeline* player = timeline.Get();
    player->StartRoutine(DOFade(1.0f, PooledRef(this)));
    if (Ovo::Note* note = target.Get())
        note->DeleteNote(*this);
    player->ResetCombo();
    player->timing.AddMiss();
    if (UI* ui = UI::instance())
        ui->setMiss(ui->miss() + 1);
}

void NoteTransition::StopMove()
{
    moveThread.Stop();
    if (Ovo::Timeline* player = timeline.Get())
        player->StartRoutine(DOFade(Travel().disableFadeSpeed, PooledRef(this)));
}

float NoteTransition::EvaluateAt(double clock) const { return static_cast<float>((clock - launchTime) / Travel().movingDuration); }

// Were PERFECT_MOMENT 0.5, a launch at 10.0 and a duration of 2 would make a clock of 10.9 give
// (0.9 - 1.0) * 1000 = -100 ms.
double NoteTransition::OffsetMsAt(double clock) const { return (clock - launchTime - Ovo::PERFECT_MOMENT * Travel().movingDuration) * 1000.0; }

// Grades the progress C_Move stored on its latest step, not a fresh reading of the clock.
int NoteTransition::Evaluate() const { return Ovo::GradeOf(evaluate); }

Routine NoteTransition::DOFade(float multiplier, PooledRef<NoteTransition> note)
{
    float f = 0;
    for (;;) {
        NoteTransition* fading = note.Get();
        if (!fading)
            co_return;
        if (f >= 1) {
            fading->GetGameObject().SetActive(false);
            co_return;
        }
        f += fading->GetEngine().GetTime().deltaTime * Travel().fadeSpeed * multiplier;
        const float alpha = 1 - Clamp01(f);
        for (std::size_t i = 0; i < fading->images.size() && i < fading->colors.size(); ++i) {
            Color color = fading->colors[i];
            color.a *= alpha;
            fading->images[i]->color = color;
        }
        co_await WaitForEndOfFrame {};
    }
}
