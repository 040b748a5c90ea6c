#pragma once
// One practice of a song: the song's clock at the chosen tempo, the notes the game plays for
// the player (accompaniment, the other hand, the metronome), and the grading of the player's
// keys in the chosen way of practising. A small state machine the Learn scene ticks once a
// frame: Advance with the frame's real time, then Press/Release with the keys of that frame,
// then the sounds to play (Sounds) and what to light (KeyState). Owned by the scene; it refers
// to the scene's LearnSong, which must outlive it.
//
// Times are song seconds at full tempo; a tempo of 50 % runs the clock at half speed, so the
// notes come twice as far apart in real time at their own pitch. Grading windows are real time.
//
//     PracticeSession session(song, settings);
//     session.Advance(frameSeconds);
//     session.Feed(midi.NotesThisFrame());
//     for (const SoundEvent& sound : session.Sounds()) ...

#include "learn/model/LearnSong.h"
#include "learn/model/PianoKeys.h"
#include "learn/model/PracticeResult.h"
#include "learn/model/PracticeSettings.h"
#include "platform/midiin/MidiInputQueue.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Velto::Learn {

enum class SoundKind : std::uint8_t {
    Note,        // a piano note: the player's, or one the game plays
    Click,       // a metronome beat
    AccentClick, // the first beat of a bar
    Damp,        // the player's note of this pitch stops: let go with the pedal up, or the pedal lifted
};

struct SoundEvent {
    SoundKind kind { SoundKind::Note };
    int pitch { 0 };
    float volume { 1 };
    bool held { false }; // a note of a key the player struck: it sounds until its Damp
};

// What a key of the on-screen keyboard shows.
enum class KeyState : std::uint8_t {
    Up,
    Right,  // down, and a note the song wanted
    Wrong,  // down, and not what the song wanted
    Held,   // let go, still sounding under the sustain pedal
    Played, // the game plays it (Listen, the other hand)
};

class PracticeSession {
public:
    // Grading windows, in real seconds either side of a note's time.
    static constexpr double PERFECT_WINDOW = 0.05;
    static constexpr double GOOD_WINDOW = 0.12;
    static constexpr double HIT_WINDOW = 0.25; // beyond this a press is no longer the note's
    // Notes that start this close together make one chord to wait for.
    static constexpr double CHORD_SECONDS = 0.035;
    // In Wait for me, a wrong key counts against the chord only this close before it (song
    // seconds), so keys played idly while the song travels are not held against the player.
    static constexpr double WAIT_WRONG_AHEAD = 0.5;

    PracticeSession(const LearnSong& song, PracticeSettings settings);

    // Back to the start of the song, or of the loop, with the count-in; a new attempt.
    void Restart();
    void Advance(double realSeconds);
    void Feed(std::span<const Platform::MidiNoteEvent> events);
    void Press(int pitch, int velocity);
    void Release(int pitch);
    void SetPedal(bool down);

    // Takes effect at once: the next Advance runs at the new tempo.
    void SetTempoPercent(int percent);
    void SetHands(HandChoice hands);
    void SetOtherHand(OtherHand otherHand) { settings.otherHand = otherHand; }
    void SetMetronome(bool on) { settings.metronome = on; }
    void SetAccompanimentVolume(float volume) { settings.accompanimentVolume = volume; }
    void SetCalibrationSeconds(double seconds) { settings.calibrationSeconds = seconds; }

    // A loop between two moments of the song (in either order); the song runs from its start to
    // its end and starts it again, without a count-in, until it is cleared. Restarts at its start.
    void SetLoop(double from, double to);
    void ClearLoop();
    // The loop's start at the moment the song is at, which plays on; then its end, which closes
    // the loop there and starts it (with no start marked: from the loop's start, or the song's).
    void MarkLoopStart();
    void MarkLoopEnd();
    std::optional<double> LoopMark() const { return loopMark; }
    std::optional<std::pair<double, double>> Loop() const;

    // Moves the song to a moment (the progress bar), ends nothing: a new attempt starts there.
    void Seek(double seconds);

    const PracticeSettings& Settings() const { return settings; }
    const LearnSong& Song() const { return song; }
    double Now() const { return now; }
    double TempoFactor() const { return settings.tempoPercent / 100.0; }
    bool Waiting() const { return waiting; }
    bool Finished() const { return finished; }
    // Whether the player plays this note (their hand, in a mode where they play).
    bool IsPlayersNote(const LearnNote& note) const;
    // The grade of a note in the pass under way (Pending until it is graded).
    Grade GradeOf(std::size_t note) const { return grades[note]; }
    KeyState KeyStateOf(int pitch) const;
    // The sounds of this frame so far: cleared by Advance, added to by Advance and Press.
    const std::vector<SoundEvent>& Sounds() const { return sounds; }
    // Every loop pass and the pass under way, as far as it went.
    PracticeResult Result() const;
    int Passes() const { return passes; }

private:
    struct Chord {
        std::size_t first { 0 }; // a range of chordNotes
        std::size_t count { 0 };
        double start { 0 };
    };
    void BuildChords();
    enum class PassStart : bool { Straight, CountedIn };
    void StartPass(double from, PassStart start);
    void EmitDueNotes(double upTo);
    void EmitClicks(double from, double to);
    void GradeMissed();
    void FoldPass();
    void PressWaiting(int pitch);
    void PressPlayAlong(int pitch);
    void CheckChord();
    std::size_t FirstChordFrom(double seconds) const;
    double BeatSeconds() const;
    double PassEnd() const;
    bool Playing() const { return settings.mode != PracticeMode::Listen; }

    const LearnSong& song;
    PracticeSettings settings;
    double now { 0 };
    double passStart { 0 };
    std::optional<std::pair<double, double>> loop;
    std::optional<double> loopMark; // a start marked, its end not yet
    bool waiting { false };
    bool finished { false };
    int passes { 0 };

    std::vector<Grade> grades;      // by note
    std::vector<double> offsets;    // by note: the press's real seconds from the note's time
    std::size_t nextSounding { 0 }; // the first note not yet sounded or passed
    std::vector<std::size_t> chordNotes;
    std::vector<Chord> chords;
    std::size_t chord { 0 };        // the chord Wait for me stops at next
    std::size_t missCursor { 0 };   // Play along: the first chord whose window is still open
    std::vector<bool> chordPressed; // by chordNotes: pressed since the chord came up
    bool chordHadWrong { false };

    std::array<bool, KEY_COUNT> down {};
    std::array<bool, KEY_COUNT> wrong {};         // down and wrong
    std::array<bool, KEY_COUNT> pedalHeld {};     // released under the pedal
    std::array<double, KEY_COUNT> playedUntil {}; // the game's own notes, lit till they end
    bool pedal { false };

    PassTally tally;   // the passes before this one
    PassTally current; // wrong presses of the pass under way
    std::vector<SoundEvent> sounds;
};

} // namespace Velto::Learn
