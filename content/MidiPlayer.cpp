#include "content/MidiPlayer.h"

#include "content/AudioManager.h"
#include "content/MidiParser.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace Velto::Pellora {

using Platform::Singleton;
using Utils::AudioManager;

MidiPlayer::MidiPlayer() = default;
MidiPlayer::~MidiPlayer() = default;

void MidiPlayer::Awake()
{
    // The hook holds a handle, not `this`: the UI service may outlive this component.
    afterClickHook = Platform::UiEvents::Of(GetEngine()).AddAfterClickHook([player = Platform::Handle<MidiPlayer>(this)] {
        if (MidiPlayer* alive = player.Get())
            alive->PlayNextNote();
    });
}

void MidiPlayer::OnDestroy()
{
    decoder.reset();
    if (auto* events = GetEngine().GetService<Platform::UiEvents>())
        events->RemoveAfterClickHook(afterClickHook);
}

void MidiPlayer::Initialize()
{
    if (isInitialized)
        return;
    pianoSoundIndexByName.clear();
    pianoSoundIndexByID.clear();
    StartRoutine(IELoadPianoSound(PIANO_FOLDER, nullptr));
    Singleton<AudioManager>::Instance().SetVolume(0.8f);
}

Platform::Routine MidiPlayer::IELoadPianoSound(std::string folder, std::function<void()> onCompleted)
{
    AudioManager& audio = Singleton<AudioManager>::Instance();
    if (!audio.IsInitialized())
        audio.Initialize(); // the back end must be chosen before the first sample loads
    Platform::Engine& engine = GetEngine();
    // The samples decode on worker threads, all of them at once and side by side: a tap must
    // sound the moment it lands and the menus' tune reaches across the keyboard, so none can
    // wait to be asked for, and decoding them here took several frames' worth of the main
    // thread. This routine only hands the finished clips to the back end, in small slices.
    std::vector<std::string> names;
    std::vector<std::filesystem::path> files;
    for (int note = LOWEST_KEY; note <= HIGHEST_KEY; ++note) {
        names.push_back(std::to_string(note));
        files.push_back(engine.GetResources().Find(folder + "/" + names.back()).value_or(std::filesystem::path {}));
    }
    const Platform::AudioDevice* device = engine.GetService<Platform::AudioDevice>();
    if (!device) {
        // Without a sound card every key answers with the back end's "nothing loaded".
        for (std::size_t i = 0; i < names.size(); ++i)
            Register(names[i], LOWEST_KEY + static_cast<int>(i), audio.AddSound(folder + "/" + names[i], nullptr));
    } else {
        // Owned by the player, which drops it when destroyed: that comes before the engine
        // closes the device, while this routine's frame may be freed only after.
        decoder = std::make_unique<Platform::ClipDecoder>(*device, files);
        while (!decoder->Done()) {
            co_await Platform::NextFrame {};
            const double sliceStart = engine.RealtimeNow();
            for (auto& [index, clip] : decoder->TakeFinished()) {
                Register(names[index], LOWEST_KEY + static_cast<int>(index), audio.AddSound(folder + "/" + names[index], std::move(clip)));
                if (engine.RealtimeNow() - sliceStart >= LOAD_SLICE_SECONDS)
                    co_await Platform::NextFrame {};
            }
        }
        decoder.reset();
    }
    if (onCompleted)
        onCompleted();
    shouldPlay = true;
    isInitialized = true;
}

void MidiPlayer::Register(const std::string& name, int note, int id)
{
    pianoSoundIndexByName[name] = id;
    pianoSoundIndexByID[note] = id;
}

bool MidiPlayer::TryGetSample(int noteID, int& sampleId) const
{
    auto it = pianoSoundIndexByID.find(noteID);
    if (it == pianoSoundIndexByID.end())
        return false;
    sampleId = it->second;
    return true;
}

void MidiPlayer::PlayPianoNote(int noteID, float volume)
{
    int sample = 0;
    if (TryGetSample(noteID, sample))
        Singleton<AudioManager>::Instance().PlaySound(sample, volume);
}

Utils::AudioManager::HeldSound MidiPlayer::PlayHeldPianoNote(int noteID, float volume)
{
    int sample = 0;
    if (!TryGetSample(noteID, sample))
        return {};
    return Singleton<AudioManager>::Instance().PlayHeldSound(sample, volume);
}

void MidiPlayer::ReleasePianoNote(const Utils::AudioManager::HeldSound& note)
{
    Singleton<AudioManager>::Instance().FadeOutSound(note, RELEASE_FADE_MS);
}

void MidiPlayer::PlayPianoNotes(const std::vector<NoteData>* listNotes, float timeRatio, bool respectTimeStampDifferent, float delay)
{
    if (!listNotes || listNotes->empty())
        return;
    const float firstOnset = listNotes->front().timeAppear;
    for (const NoteData& note : *listNotes) {
        int sample = 0;
        if (!TryGetSample(note.nodeID, sample))
            continue;
        const float offset = respectTimeStampDifferent ? note.timeAppear - firstOnset : 0.0f;
        // A note without a wait sounds in the frame of the tap: a routine would resume only on
        // the next frame, a frame late. The later notes keep their distance from the tap.
        if (offset + delay <= 0) {
            Singleton<AudioManager>::Instance().PlaySound(sample, note.volume);
            continue;
        }
        StartRoutine(PlaySoundDelayed(note.nodeID, (offset + delay) / timeRatio, note.volume));
    }
}

void MidiPlayer::PlayAudioNotes(const std::vector<int>& noteIDs)
{
    AudioManager& audio = Singleton<AudioManager>::Instance();
    for (int noteID : noteIDs) {
        int sample = 0;
        if (TryGetSample(noteID, sample))
            audio.PlaySound(sample, -1);
    }
}

Platform::Routine MidiPlayer::PlaySoundDelayed(int noteID, float delay, float volume)
{
    co_await Platform::WaitForSeconds { delay };
    int sample = 0;
    if (TryGetSample(noteID, sample))
        Singleton<AudioManager>::Instance().PlaySound(sample, volume);
}

void MidiPlayer::LoadSong(const std::vector<std::uint8_t>& midiData)
{
    data = MidiData {};
    if (midiData.empty())
        return;
    try {
        MidiParser::ParseNotesData(midiData, data);
    } catch (const std::exception& e) {
        // A damaged tune leaves the menus quiet; it must not stop the start-up.
        Platform::Log::Error(std::string("Background tune could not be read: ") + e.what());
        notesData.clear();
        queueNoteData.clear();
        return;
    }
    auto track = data.notesData.find(0);
    notesData = track != data.notesData.end() ? track->second : std::vector<NoteData> {};
    BuildNoteData();
}

void MidiPlayer::LoadBackgroundTune()
{
    std::optional<std::vector<std::uint8_t>> bytes = GetEngine().GetResources().LoadBytes(BACKGROUND_TUNE);
    if (!bytes) {
        Platform::Log::Warning(std::string("The background tune ") + BACKGROUND_TUNE + " is missing; button presses stay silent");
        return;
    }
    backgroundMidiFile = std::move(*bytes);
    LoadSong(backgroundMidiFile);
}

void MidiPlayer::BuildNoteData()
{
    std::vector<NoteData> ordered = notesData;
    std::stable_sort(ordered.begin(), ordered.end(), [](const NoteData& a, const NoteData& b) { return a.timeAppear < b.timeAppear; });
    queueNoteData.clear();
    for (std::size_t i = 0; i < ordered.size();) {
        std::vector<int> chord;
        const float onset = ordered[i].timeAppear;
        for (; i < ordered.size() && ordered[i].timeAppear == onset; ++i)
            chord.push_back(ordered[i].nodeID);
        queueNoteData.push_back(std::move(chord));
    }
}

void MidiPlayer::PlayNextNote()
{
    if (Singleton<AudioManager>::Instance().MuteSFX() || !isInitialized || !shouldPlay || queueNoteData.empty())
        return;
    std::vector<int> chord = std::move(queueNoteData.front());
    queueNoteData.pop_front();
    PlayAudioNotes(chord);
    queueNoteData.push_back(std::move(chord));
}

} // namespace Velto::Pellora
