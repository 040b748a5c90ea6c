#pragma once
// Plays piano notes: maps MIDI note numbers to the 88 loaded samples, plays a tile's notes with
// their relative timing, and plays the menus' background tune one chord per button press. A
// single instance for the whole run of the app, reached through Singleton<MidiPlayer>.

#include "content/AudioManager.h"
#include "platform/engine/Component.h"
#include "tilegame/model/MidiData.h"
#include "tilegame/model/NoteData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {
class ClipDecoder;
}

namespace Velto::Pellora {

class MidiPlayer final : public Platform::Component {
public:
    // The folder of the samples, named "21" ... "108" after their MIDI note numbers.
    static constexpr const char* PIANO_FOLDER = "Piano";
    static constexpr int LOWEST_KEY = 21;
    static constexpr int HIGHEST_KEY = 108;
    // Samples load in slices of this much real time per frame, so start-up keeps animating.
    static constexpr double LOAD_SLICE_SECONDS = 0.02;
    // The menus' background tune among the shipped resources.
    static constexpr const char* BACKGROUND_TUNE = "background.mid";

    // Every button click of the UI advances the background tune by one chord.
    MidiPlayer();
    ~MidiPlayer() override;
    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    Platform::Routine IELoadPianoSound(std::string folder, std::function<void()> onCompleted);

    void PlayPianoNote(int noteID, float volume);
    // A note of a key the player holds: it sounds until let go, then its damper stops it over
    // RELEASE_FADE_MS (a cut would click, and a real damper takes about as long).
    static constexpr int RELEASE_FADE_MS = 250;
    Utils::AudioManager::HeldSound PlayHeldPianoNote(int noteID, float volume);
    void ReleasePianoNote(const Utils::AudioManager::HeldSound& note);
    void PlayPianoNotes(const std::vector<NoteData>* listNotes, float timeRatio, bool respectTimeStampDifferent, float delay);
    void PlayAudioNotes(const std::vector<int>& noteIDs);
    Platform::Routine PlaySoundDelayed(int noteID, float delay, float volume);

    void LoadSong(const std::vector<std::uint8_t>& midiData);
    // Reads the shipped background tune into `backgroundMidiFile` and loads it; a missing file
    // leaves the menus quiet, with a warning.
    void LoadBackgroundTune();
    void BuildNoteData();
    void PlayNextNote();

    void Play() { shouldPlay = true; }
    void Pause() { shouldPlay = false; }
    void Stop() { shouldPlay = false; }
    bool ShouldPlay() const { return shouldPlay; }
    void SetShouldPlay(bool value) { shouldPlay = value; }
    bool IsInitialized() const { return isInitialized; }
    // False when the note number has no sample.
    bool TryGetSample(int noteID, int& sampleId) const;
    const char* TypeName() const override { return "MidiPlayer"; }

    // Fields in their declared order.
    MidiData data;
    std::vector<NoteData> notesData;
    bool shouldPlay { true };
    std::map<std::string, int> pianoSoundIndexByName;
    std::map<int, int> pianoSoundIndexByID;
    std::deque<std::vector<int>> queueNoteData;
    std::vector<std::uint8_t> backgroundMidiFile;
    bool isInitialized { false };

private:
    void Register(const std::string& name, int note, int id);
    int afterClickHook { 0 };
    std::unique_ptr<Platform::ClipDecoder> decoder; // while the samples decode
};

} // namespace Velto::Pellora
