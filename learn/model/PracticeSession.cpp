/*
 * Runs a practice on one clock that counts the song's own seconds, so a slower tempo only makes it
 * advance more slowly. Each Advance moves the clock, collects the clicks and notes that fell due,
 * and closes the pass when its end is reached; Feed takes the player's keys in between and grades
 * them at the clock's present time. Grades stay with their notes until the pass is folded into the
 * tally, while wrong presses are counted at once. Chords index the player's notes, so they are
 * rebuilt whenever the choice of hands changes.
 */
#include "learn/model/PracticeSession.h"

#include <algorithm>
#include <cmath>

namespace Velto::Learn {

namespace {

constexpr double DEFAULT_BEAT_SECONDS = 0.5;
// The clock starts this little before a pass, so what lies on its very first moment (a note, a
// beat) is taken by the first step rather than skipped as already passed.
constexpr double BEFORE_START = 1e-9;

} // namespace

PracticeSession::PracticeSession(const LearnSong& song, PracticeSettings settings)
    : song(song)
    , settings(settings)
    , grades(song.notes.size(), Grade::Pending)
    , offsets(song.notes.size(), 0.0)
{
    // The parameter hides the member of the same name here, so the clamped value has to be written
    // through this.
    this->settings.tempoPercent = std::clamp(settings.tempoPercent, PracticeSettings::MIN_TEMPO_PERCENT, PracticeSettings::MAX_TEMPO_PERCENT);
    tally.troubleByBar.assign(song.bars.size(), 0);
    current.troubleByBar.assign(song.bars.size(), 0);
    // A frame's sounds are a few notes and clicks; the room is made once.
    sounds.reserve(64);
    // Restart places its cursors in the chords, so they must exist first.
    BuildChords();
    Restart();
}

bool PracticeSession::IsPlayersNote(const LearnNote& note) const
{
    if (!Playing() || note.accompaniment)
        return false;
    return settings.hands == HandChoice::Both || (settings.hands == HandChoice::Left) == (note.hand == Hand::Left);
}

// Groups the player's notes into chords, each a run of entries in chordNotes, which in turn hold
// indexes into the song's notes. chordPressed runs parallel to chordNotes.
void PracticeSession::BuildChords()
{
    chordNotes.clear();
    chords.clear();
    for (std::size_t i = 0; i < song.notes.size(); ++i) {
        if (!IsPlayersNote(song.notes[i]))
            continue;
        const double start = song.notes[i].start;
        // The distance is taken from the chord's first note, not the previous one, so a long run
        // of close notes cannot grow into one endless chord.
        if (chords.empty() || start - chords.back().start > CHORD_SECONDS)
            chords.push_back({ chordNotes.size(), 0, start });
        chordNotes.push_back(i);
        ++chords.back().count;
    }
    chordPressed.assign(chordNotes.size(), false);
}

std::size_t PracticeSession::FirstChordFrom(double seconds) const
{
    return static_cast<std::size_t>(
        std::lower_bound(chords.begin(), chords.end(), seconds, [](const Chord& chord, double time) { return chord.start < time; }) - chords.begin());
}

// The length of the beat the pass starts in, which spaces the count-in. With beats at 0, 0.5 and
// 1.0 and a start at 0.5, the next beat is 1.0 and the result 0.5. Outside the beats the song's
// first beat serves instead.
double PracticeSession::BeatSeconds() const
{
    const auto after = std::upper_bound(song.beats.begin(), song.beats.end(), passStart);
    if (after == song.beats.end() || after == song.beats.begin())
        return song.beats.size() >= 2 ? song.beats[1] - song.beats[0] : DEFAULT_BEAT_SECONDS;
    return *after - *std::prev(after);
}

// The end is exclusive: a note that starts exactly on a loop's end belongs to no pass of that
// loop.
double PracticeSession::PassEnd() const
{
    if (loop)
        return loop->second;
    // The last note keeps its window for a late press before the song is over.
    return song.length + (settings.mode == PracticeMode::PlayAlong ? HIT_WINDOW * TempoFactor() : 0);
}

// Drops all results but keeps the loop, and begins at its start if there is one.
void PracticeSession::Restart()
{
    tally.Reset();
    passes = 0;
    finished = false;
    StartPass(loop ? loop->first : 0, PassStart::CountedIn);
}

void PracticeSession::Seek(double seconds)
{
    seconds = std::clamp(seconds, 0.0, song.length);
    // A place outside the loop gives the loop up; past its end, the pass would be over at the
    // first step.
    if (loop && (seconds < loop->first || seconds >= loop->second))
        loop.reset();
    // Restart clears the results and the grades from its own start; the second start then moves
    // the clock to the chosen place, which need not be the loop's start.
    Restart();
    StartPass(seconds, PassStart::CountedIn);
}

void PracticeSession::StartPass(double from, PassStart start)
{
    // Set before the clock, because BeatSeconds reads it to find the length of the count-in. With
    // 4 beats of 0.5 and a start at 10, the clock begins just before 8.
    passStart = from;
    now = from - BEFORE_START - (start == PassStart::CountedIn ? settings.countInBeats * BeatSeconds() : 0);
    const double end = PassEnd();
    for (std::size_t i = song.FirstNoteFrom(from); i < song.notes.size() && song.notes[i].start < end; ++i) {
        grades[i] = Grade::Pending;
        offsets[i] = 0;
    }
    current.Reset();
    nextSounding = song.FirstNoteFrom(from);
    chord = FirstChordFrom(from);
    missCursor = chord;
    std::fill(chordPressed.begin(), chordPressed.end(), false);
    chordHadWrong = false;
    waiting = false;
    playedUntil.fill(-1);
}

// Needs no restart: positions are in song time, so only the speed of the steps to come changes.
void PracticeSession::SetTempoPercent(int percent)
{
    settings.tempoPercent = std::clamp(percent, PracticeSettings::MIN_TEMPO_PERCENT, PracticeSettings::MAX_TEMPO_PERCENT);
}

void PracticeSession::SetHands(HandChoice hands)
{
    settings.hands = hands;
    // The old chord cursors mean nothing in the new list, so the restart has to follow the
    // rebuild.
    BuildChords();
    Restart();
}

void PracticeSession::SetLoop(double from, double to)
{
    if (from > to)
        std::swap(from, to);
    from = std::clamp(from, 0.0, song.length);
    to = std::clamp(to, 0.0, song.length);
    // Shorter than this is a slip of the finger on the bar, not a passage to repeat.
    constexpr double SHORTEST_LOOP = 0.25;
    // A refused range leaves the present loop and the running pass as they were.
    if (to - from < SHORTEST_LOOP)
        return;
    loop = std::pair { from, to };
    Restart();
}

void PracticeSession::ClearLoop()
{
    loop.reset();
    loopMark.reset();
}

void PracticeSession::MarkLoopStart()
{
    // The song plays on: the loop closes when its end is marked.
    loopMark = std::max(0.0, now);
    loop.reset();
}

void PracticeSession::MarkLoopEnd()
{
    const double to = std::max(0.0, now);
    // Without a usable start mark, the present loop's start is kept, or else the song's beginning:
    // an end marked at 12 alone loops 0 to 12, and after a start mark at 8 it loops 8 to 12.
    double from = loop ? loop->first : 0;
    if (loopMark && *loopMark < to)
        from = *loopMark;
    loopMark.reset();
    SetLoop(from, to);
}

std::optional<std::pair<double, double>> PracticeSession::Loop() const { return loop; }

void PracticeSession::Advance(double realSeconds)
{
    // Sounds from the last step and from presses since then are dropped here, so they have to be
    // taken before the next call.
    sounds.clear();
    if (finished)
        return;
    double target = now + std::max(0.0, realSeconds) * TempoFactor();
    waiting = false;
    // The clock stops exactly on the next unfinished chord and stays there, step after step, until
    // CheckChord moves on to the following one.
    if (settings.mode == PracticeMode::WaitForMe && chord < chords.size() && target >= chords[chord].start) {
        target = chords[chord].start;
        waiting = true;
    }
    // Clicks need the old clock as the open end of their span, so the clock is moved only
    // afterwards.
    EmitClicks(now, target);
    EmitDueNotes(target);
    now = target;
    if (settings.mode == PracticeMode::PlayAlong)
        GradeMissed();
    if (now < PassEnd())
        return;
    // Folding reads passStart, which StartPass overwrites, so it comes first. Time left over
    // beyond the end is not carried into the next pass.
    FoldPass();
    ++passes;
    if (loop)
        StartPass(loop->first, PassStart::Straight); // a loop goes round without a count-in
    else
        finished = true;
}

void PracticeSession::EmitClicks(double from, double to)
{
    const double beat = BeatSeconds();
    for (int k = settings.countInBeats; k >= 1; --k) {
        const double time = passStart - k * beat;
        // Open at the start and closed at the end, so neighbouring steps neither repeat nor lose a
        // click, and a clock standing still gives none. A pass without a count-in starts after
        // these times and skips them.
        if (from < time && time <= to)
            sounds.push_back({ k == settings.countInBeats ? SoundKind::AccentClick : SoundKind::Click, 0, 1 });
    }
    if (!settings.metronome)
        return;
    // Song beats before the pass start are left out, or they would sound on top of the count-in.
    // The small margin still lets in a beat exactly on the start.
    for (auto it = std::upper_bound(song.beats.begin(), song.beats.end(), std::max(from, passStart - 2 * BEFORE_START));
         it != song.beats.end() && *it <= to; ++it) {
        const auto index = static_cast<int>(it - song.beats.begin());
        sounds.push_back({ index % std::max(1, song.beatsPerBar) == 0 ? SoundKind::AccentClick : SoundKind::Click, 0, 1 });
    }
}

void PracticeSession::EmitDueNotes(double upTo)
{
    const double end = PassEnd();
    // While the song waits for a chord, what starts with it waits too.
    const double heldFrom = upTo - CHORD_SECONDS / 2;
    for (; nextSounding < song.notes.size(); ++nextSounding) {
        const LearnNote& note = song.notes[nextSounding];
        if ((waiting ? note.start >= heldFrom : note.start > upTo) || note.start >= end)
            break;
        // The player's own notes are passed over here, since Press sounds them when the key goes
        // down.
        if (IsPlayersNote(note))
            continue;
        const bool partNote = !note.accompaniment;
        const bool silent = partNote && settings.mode != PracticeMode::Listen && settings.otherHand == OtherHand::Silent;
        if (silent)
            continue;
        // In Listen the part is the song's own playing; the rest keeps the volume the player set.
        const float volume = (partNote && settings.mode == PracticeMode::Listen ? 1.0f : settings.accompanimentVolume) * note.velocity / 127.0f;
        if (volume > 0)
            sounds.push_back({ SoundKind::Note, note.pitch, volume });
        // The later end wins, so a short note inside a longer one of the same pitch does not let
        // the key up early.
        if (partNote)
            playedUntil[note.pitch] = std::max(playedUntil[note.pitch], note.End());
    }
}

void PracticeSession::GradeMissed()
{
    // A press is judged at its time less the player's latency, so a note's window closes later by as much.
    const double window = (HIT_WINDOW + settings.calibrationSeconds) * TempoFactor();
    // Chords are in order of start, so the cursor stops at the first one still open and never
    // looks back within a pass.
    for (; missCursor < chords.size() && chords[missCursor].start + window < now; ++missCursor)
        for (std::size_t k = chords[missCursor].first; k < chords[missCursor].first + chords[missCursor].count; ++k)
            if (grades[chordNotes[k]] == Grade::Pending)
                grades[chordNotes[k]] = Grade::Missed;
}

void PracticeSession::FoldPass()
{
    const double end = PassEnd();
    for (std::size_t i = song.FirstNoteFrom(passStart); i < song.notes.size() && song.notes[i].start < end; ++i) {
        if (!IsPlayersNote(song.notes[i]))
            continue;
        Grade grade = grades[i];
        // Only when playing along does an unanswered note count as missed; otherwise it stays
        // pending, and Add leaves it out.
        if (grade == Grade::Pending && settings.mode == PracticeMode::PlayAlong)
            grade = grades[i] = Grade::Missed;
        current.Add(grade, offsets[i], song.notes[i].bar);
    }
    tally.Merge(current);
    current.Reset();
}

// Works on copies, so asking in the middle of a pass changes nothing. Notes already graded are
// added to the wrong presses in current; once finished, everything is in the tally already.
PracticeResult PracticeSession::Result() const
{
    PassTally all = tally;
    PassTally pass = current;
    if (!finished) {
        for (std::size_t i = song.FirstNoteFrom(passStart); i < song.notes.size() && song.notes[i].start < PassEnd(); ++i)
            if (IsPlayersNote(song.notes[i]) && grades[i] != Grade::Pending)
                pass.Add(grades[i], offsets[i], song.notes[i].bar);
    }
    all.Merge(pass);
    return Summarize(all);
}

void PracticeSession::Feed(std::span<const Platform::MidiNoteEvent> events)
{
    for (const Platform::MidiNoteEvent& event : events) {
        if (event.on)
            Press(event.note, event.velocity);
        else
            Release(event.note);
    }
}

void PracticeSession::Press(int pitch, int velocity)
{
    if (pitch < 0 || pitch >= KEY_COUNT)
        return;
    const auto key = static_cast<std::size_t>(pitch);
    // Set before grading, since CheckChord requires the chord's keys to be down. The wrong mark is
    // cleared as well and set again only if this press is judged wrong.
    down[key] = true;
    pedalHeld[key] = false;
    wrong[key] = false;
    sounds.push_back({ SoundKind::Note, pitch, std::clamp(velocity, 1, 127) / 127.0f, true });
    if (finished)
        return;
    if (settings.mode == PracticeMode::WaitForMe)
        PressWaiting(pitch);
    else if (settings.mode == PracticeMode::PlayAlong)
        PressPlayAlong(pitch);
}

void PracticeSession::Release(int pitch)
{
    if (pitch < 0 || pitch >= KEY_COUNT)
        return;
    const auto key = static_cast<std::size_t>(pitch);
    // With the pedal down the damping is put off until SetPedal lifts it; a key struck again
    // before then loses its held mark and sounds on.
    if (down[key] && pedal)
        pedalHeld[key] = true;
    else if (down[key])
        sounds.push_back({ SoundKind::Damp, pitch });
    down[key] = false;
    wrong[key] = false;
}

void PracticeSession::SetPedal(bool isDown)
{
    pedal = isDown;
    if (pedal)
        return;
    for (int pitch = 0; pitch < KEY_COUNT; ++pitch)
        if (pedalHeld[static_cast<std::size_t>(pitch)])
            sounds.push_back({ SoundKind::Damp, pitch });
    pedalHeld.fill(false);
}

void PracticeSession::PressWaiting(int pitch)
{
    if (chord >= chords.size())
        return;
    const Chord& next = chords[chord];
    bool wanted = false;
    for (std::size_t k = next.first; k < next.first + next.count; ++k)
        if (song.notes[chordNotes[k]].pitch == pitch) {
            // The loop does not stop at a match, so one press serves every note of that pitch in
            // the chord.
            chordPressed[k] = true;
            wanted = true;
        }
    if (wanted) {
        CheckChord();
        return;
    }
    wrong[static_cast<std::size_t>(pitch)] = true;
    // A wrong key pressed long before the chord is due is shown as wrong but not counted.
    if (waiting || next.start - now <= WAIT_WRONG_AHEAD) {
        chordHadWrong = true;
        current.AddWrongPress(song.notes[chordNotes[next.first]].bar);
    }
}

void PracticeSession::CheckChord()
{
    const Chord& next = chords[chord];
    // Having been pressed is not enough: a key let go before the chord is complete must be pressed
    // again, so the notes end up held together.
    for (std::size_t k = next.first; k < next.first + next.count; ++k)
        if (!chordPressed[k] || !down[song.notes[chordNotes[k]].pitch])
            return;
    for (std::size_t k = next.first; k < next.first + next.count; ++k) {
        // One counted wrong press marks every note of the chord. The offset is 0 because the song
        // waits, so there is no timing to measure.
        grades[chordNotes[k]] = chordHadWrong ? Grade::Wrong : Grade::Perfect;
        offsets[chordNotes[k]] = 0;
    }
    ++chord;
    chordHadWrong = false;
    waiting = false;
}

void PracticeSession::PressPlayAlong(int pitch)
{
    const double factor = TempoFactor();
    // The latency is in real seconds and the clock in song seconds: 0.05 at a factor of 0.5 takes
    // 0.025 off the clock.
    const double judged = now - settings.calibrationSeconds * factor;
    const double window = HIT_WINDOW * factor;
    std::size_t best = song.notes.size();
    double bestDistance = window;
    for (std::size_t c = FirstChordFrom(judged - window); c < chords.size() && chords[c].start <= judged + window; ++c)
        for (std::size_t k = chords[c].first; k < chords[c].first + chords[c].count; ++k) {
            const std::size_t i = chordNotes[k];
            const double distance = std::abs(song.notes[i].start - judged);
            // Only pending notes qualify, so a second press cannot grade the same note again. The
            // nearest one wins, and at equal distance the later.
            if (song.notes[i].pitch == pitch && grades[i] == Grade::Pending && distance <= bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
    if (best == song.notes.size()) {
        wrong[static_cast<std::size_t>(pitch)] = true;
        current.AddWrongPress(song.BarAt(judged));
        return;
    }
    // Dividing by the factor returns to real seconds, so the grading windows ask the same
    // precision at any tempo: 0.02 of song time at half tempo is an offset of 0.04.
    const double offset = (judged - song.notes[best].start) / factor;
    offsets[best] = offset;
    if (std::abs(offset) <= PERFECT_WINDOW)
        grades[best] = Grade::Perfect;
    else if (std::abs(offset) <= GOOD_WINDOW)
        grades[best] = Grade::Good;
    else
        grades[best] = offset < 0 ? Grade::Early : Grade::Late;
}

KeyState PracticeSession::KeyStateOf(int pitch) const
{
    if (pitch < 0 || pitch >= KEY_COUNT)
        return KeyState::Up;
    const auto key = static_cast<std::size_t>(pitch);
    // A key under the finger comes before the pedal and the song's own playing. It shows as right
    // unless its press was judged wrong, even when nothing is being graded.
    if (down[key])
        return wrong[key] ? KeyState::Wrong : KeyState::Right;
    if (pedalHeld[key])
        return KeyState::Held;
    if (playedUntil[key] > now)
        return KeyState::Played;
    return KeyState::Up;
}

} // namespace Velto::Learn
