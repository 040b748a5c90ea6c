#include "timeline/game/Note.h"

#include "platform/engine/GameObject.h"
#include "timeline/game/Grades.h"
#include "timeline/game/NoteEffect.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/framework/Pool.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/UI.h"

#include <algorithm>

using namespace Velto::Platform;

namespace Ovo {

namespace {
// More notes than this on the way to one target at once would be unplayable; the list only
// grows past it, never shrinks, so play allocates nothing.
constexpr std::size_t EXPECTED_IN_FLIGHT = 32;
} // namespace

void Note::Awake() { transitions.reserve(EXPECTED_IN_FLIGHT); }

void Note::AppendNote(NoteTransition& note) { transitions.emplace_back(&note); }

void Note::DeleteNote(NoteTransition& note)
{
    const auto found = std::find_if(transitions.begin(), transitions.end(),
        [&](const PooledRef<NoteTransition>& entry) { return entry.Get() == &note; });
    if (found != transitions.end())
        transitions.erase(found);
}

void Note::Touch()
{
    Timeline* timeline = Timeline::instance();
    // With reduced motion no effect flashes at the target; the judgement word tells the grade.
    NoteEffect* effect = TimelineLook::ReducedMotion(GetEngine()) ? nullptr : Pool::GetPool<NoteEffect>(PoolList::NoteEffect, true);
    if (UI* ui = UI::instance(); effect && ui)
        effect->GetGameObject().SetParent(&ui->GetGameObject(), Reparent::KeepWorldPosition);
    const Vec3 here = GetTransform().Position();
    // Entries of notes already gone back to the pool would be a bug; skip them rather than judge one.
    while (!transitions.empty() && !transitions.front())
        transitions.erase(transitions.begin());
    if (!transitions.empty()) {
        NoteTransition& note = *transitions.front().Get();
        note.StopMove();
        if (timeline) {
            // Judged at the moment the tap was meant for, on the clock the notes move by.
            const double at = timeline->JudgedNow();
            note.evaluate = note.EvaluateAt(at);
            timeline->timing.AddHit(note.OffsetMsAt(at), note.Evaluate());
        }
        const int grade = note.Evaluate();
        if (effect)
            effect->Show(here, grade);
        if (timeline) {
            timeline->ShowNoteCombo(grade);
            timeline->NoteClickSound(note.noteId);
        }
        if (UI* ui = UI::instance(); ui && grade == Grade::PERFECT)
            ui->setPerfect(ui->perfect() + 1);
        transitions.erase(transitions.begin());
        if (timeline)
            timeline->IncreaseCombo();
        return;
    }
    if (timeline) {
        timeline->NoteMissingSound();
        timeline->ResetCombo();
    }
    if (effect)
        effect->Show(here, Grade::MISS);
    if (timeline)
        timeline->ShowNoteCombo(Grade::MISS);
}

} // namespace Ovo
