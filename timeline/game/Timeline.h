#pragma once
// The track player of the timeline game: plays a song's recording, reads the notes of its MIDI
// file and on every frame launches the next due note towards the target its note number
// chooses, thinning the notes by the song's difficulty graph. It drives the progress and
// difficulty bars, the effects and the turntable, keeps the combo, and ends the song when the
// song's time has run out, showing the game-over panel a second later.
//
// One per "Game" scene, reached through instance() while that scene lives. The scene builder
// sets the references below; they are objects of the same scene, so they live as long as it.

#include "platform/engine/Component.h"
#include "timeline/framework/Singleton.h"
#include "platform/engine/Object.h"
#include "platform/midi/MidiFile.h"
#include "timeline/game/Music.h"
#include "timeline/game/NoteClock.h"
#include "timeline/game/SongBests.h"
#include "timeline/game/TimingStats.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velto::Platform {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class Label;
class ParticleSystem;
class TweenPlayer;
} // namespace Velto::Platform

class NoteComboCallback;

// The path of one lane; only the number of entries matters to the game.
struct TimelineData {
    Velto::Platform::Handle<Velto::Platform::GameObject> from;
    Velto::Platform::Handle<Velto::Platform::GameObject> to;
};

namespace Ovo {

class Note;

class Timeline final : public Singleton<Timeline> {
public:
    // Set by the scene.
    Velto::Platform::AudioSource* musicPlayer { nullptr };
    Velto::Platform::AudioSource* effectPlayer { nullptr };
    std::shared_ptr<const Velto::Platform::AudioClip> missingSound;
    Velto::Platform::Label* titleDisplayer { nullptr }; // the song under way, whoever started it
    Velto::Platform::Image* timeFiller { nullptr };
    Velto::Platform::Image* speedFiller { nullptr };
    Velto::Platform::Animator* comboAnimator { nullptr };
    Velto::Platform::Animator* noteComboAnimator { nullptr };
    Velto::Platform::Label* comboDisplayer { nullptr };
    NoteComboCallback* noteComboCallback { nullptr };
    Velto::Platform::TweenPlayer* dishPlayer { nullptr };
    std::vector<Velto::Platform::ParticleSystem*> effects;
    std::vector<TimelineData> timeLines;
    std::vector<Note*> notes; // the targets, one per lane
    std::vector<std::shared_ptr<const Velto::Platform::AudioClip>> noteSounds;

    // The song being played.
    std::optional<Velto::Platform::Midi::MidiFile> midiFile; // empty while no song plays
    std::vector<Velto::Platform::Midi::MidiNote> midiNotes;  // not yet launched, in start order
    std::size_t nextNote { 0 };                              // midiNotes[nextNote] is the head
    std::optional<Velto::Platform::Midi::TempoMap> tempo;
    Music track;
    float currentTime { 0 }; // song seconds, on the note clock
    float speedTime { 0 };
    float clipLength { 0 };
    float currentAppendTime { 0 }; // since the last launched note

    // Starts a song. A song that cannot be played (no recording or one of length 0, no local
    // MIDI file or a damaged one, no notes, no targets, no note pool) is refused before anything
    // starts: the reason is logged as an error and kept in LastError(), and false is answered so
    // the song list stays open.
    bool PlayTrack(const Music& music);
    const std::string& LastError() const { return lastError; }
    bool IsPlaying() const { return midiFile.has_value(); }

    // Reads persistent data folder + "/Midi/" + name; throws MidiError.
    Velto::Platform::Midi::MidiFile GetMidiFile(const std::string& fileName) const;
    // The start of a note in song seconds (whole microseconds, truncated).
    float TimeAsSecond(const Velto::Platform::Midi::MidiNote& note) const;
    // The pending note nearest to t within 5 seconds, or null.
    const Velto::Platform::Midi::MidiNote* GetNoteAtTime(float t) const;

    // The clock the notes move by (see NoteClock). It never goes back, so notes still on their
    // way when a song ends, or when the next one starts, go on as they were.
    double ClockNow() const { return clock.Now(); }
    // Seconds into the current (or last) song, on that clock.
    double SongTime() const { return clock.Now() - songStart; }
    // The recording's playback position while it sounds, for the drift measure.
    std::optional<double> RecordingPosition() const;

    // The combo and what every judgement shows and sounds.
    int combo() const { return _combo; }
    void setCombo(int value);
    void IncreaseCombo();
    void ResetCombo();
    void ShowNoteCombo(int grade);
    void NoteClickSound(int noteNumber);
    void NoteMissingSound();

    // The current (or last) song's hits and misses, for the timing panel.
    TimingStats timing;
    // The last song's result, counted into its bests as the game-over panel opens.
    const SongResult& LastResult() const { return lastResult; }
    // The player's tap latency, measured by the calibration scene and kept in the preferences
    // (TimelineSettings); it is read when a song starts and taken off every tap's time before
    // the tap is judged.
    double calibrationSeconds { 0 };
    // The clock at the moment a tap is judged: now, less the player's latency.
    double JudgedNow() const { return clock.Now() - calibrationSeconds; }

    // Notes launched since the song started, for tests and the benchmarks.
    int LaunchedCount() const { return launched; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Timeline"; }

protected:
    void OnSingletonAwake() override { _Name = GetGameObject().Name(); }

private:
    // Logs the reason in full and shows the player the localized text of `messageKey`, with
    // the song's title for its "{0}".
    void Refuse(const Music& music, const std::string& reason, const char* messageKey);
    void EndSong();
    void LaunchStep();
    float Gap() const;
    Velto::Platform::Routine C_ShowGameOver();

    int _combo { 0 };
    int launched { 0 };
    bool recordingSounds { false }; // the recording plays on a sound card (else the song runs on game time)
    NoteClock clock;
    double songStart { 0 }; // the clock's reading when the song started
    std::string lastError;
    SongResult lastResult;
    std::string comboTemplate;                 // "{0}" and the word under it, in the player's language
    std::uint64_t comboTemplateRevision { 0 }; // the localization revision it was made for, plus 1
    std::string _Name;
};

} // namespace Ovo
