#pragma once
// A travelling note: a pooled picture launched by the track player towards a target, moving in
// a straight line from its start to its end over `movingDuration` seconds of song time. Its
// progress is worked out from the song clock each frame rather than summed from frame times,
// so it takes the same time at any frame rate and stays with the recording. Untouched at the
// end of its journey (on the clock taps are judged by, which the player's latency moves) it is a miss; touched, it is judged by how far it has come.
// Either way it fades and goes back to the pool (deactivated); re-enabling makes its pictures opaque again.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PooledRef.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <vector>

namespace Velto::Platform {
class Image;
}
namespace Ovo {
class Note;
class Timeline;
} // namespace Ovo
struct TimelineData;
class TimelineTransition;

class NoteTransition final : public Velto::Platform::Component {
public:
    std::vector<Velto::Platform::Image*> images; // fade together; on this object and its children
    TimelineTransition* timelineTransition { nullptr };
    int noteId { 0 };
    Velto::Platform::RoutineHandle moveThread;
    float evaluate { 0 }; // the part of the journey done, 0..1, on the clock taps are judged by

    // Starts the journey of note `noteNumber` to `target`, begun at `startTime` on the track
    // player's clock: the note's time in the song, so a note launched a frame late is already
    // on its way.
    void Play(int noteNumber, const TimelineData& timeline, Ovo::Note& target, double startTime);
    // The note was touched: it stops where it is and fades away quickly.
    void StopMove();
    // Which journey this pooled note is on: it changes at each Play, so a reference taken for
    // one journey (PooledRef) reads as gone once the note is reused for another.
    std::uint32_t Placement() const { return placement; }
    // When the journey began, on the track player's clock.
    double LaunchTime() const { return launchTime; }
    // The progress at that reading of the track player's clock, and the offset of that moment
    // from the note's perfect moment in milliseconds (negative: early).
    float EvaluateAt(double clock) const;
    double OffsetMsAt(double clock) const;
    // The grade of the current progress.
    int Evaluate() const;
    // Fades the note's images out at `fadeSpeed` x multiplier per second, then deactivates its
    // object, which returns it to the pool. Run on the track player, so it goes on whatever
    // happens to the note's own routines; it stops, leaving the note alone, if the note was
    // parked and sent on another journey meanwhile.
    static Velto::Platform::Routine DOFade(float multiplier, Velto::Platform::PooledRef<NoteTransition> note);

    // The colours the images are drawn in when opaque: whatever they have now. The pictures are
    // white shapes tinted by their colour, so "opaque white" means opaque in these colours.
    void RememberColors();

    void OnEnable() override;
    const char* TypeName() const override { return "NoteTransition"; }

private:
    Velto::Platform::Routine C_Move(Velto::Platform::Vec3 start, Velto::Platform::Vec3 end);
    void Arrived();

    std::vector<Velto::Platform::Color> colors; // one per image
    double launchTime { 0 };
    std::uint32_t placement { 1 };
    Velto::Platform::Handle<Ovo::Note> target;
    Velto::Platform::Handle<Ovo::Timeline> timeline;
};
