/*
 * Runs one song from its start to its result. PlayTrack checks the recording, targets, pool and
 * MIDI notes before it replaces the song state; from then on a filled midiFile marks the song as
 * playing. Update moves the note clock, derives currentTime from it and lets LaunchStep send off
 * at most one due note per frame. At full length EndSong empties midiFile, and the routine it
 * starts records the result and opens the game-over panel. The combo and sound methods share
 * _combo and skip whatever display or player the scene left null.
 */
#include "timeline/game/Timeline.h"

#include "platform/ads/AdService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/midi/MidiError.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Localization.h"
#include "platform/ui/TweenPlayer.h"
#include "timeline/framework/Pool.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Grades.h"
#include "timeline/game/Note.h"
#include "timeline/game/NoteComboCallback.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/game/RecordingLength.h"
#include "timeline/game/SongBests.h"
#include "timeline/game/TimingPanel.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/UI.h"

#include <algorithm>
#include <cmath>

using namespace Velto::Platform;

namespace Ovo {

namespace {

// Notes further than this from the asked time are not "at" it.
constexpr float NEAR_NOTE_SECONDS = 5.0f;

} // namespace

void Timeline::Start() { setCombo(0); }

void Timeline::OnDestroy()
{
    // Notes and effects belong to their pools for the life of the game: take them back before
    // the targets they hang under go with the scene.
    if (Pool::instance() && Pool::IsInitialized() && PoolInitiator::instance())
        Pool::DisableAll();
}

Midi::MidiFile Timeline::GetMidiFile(const std::string& fileName) const
{
    const std::filesystem::path path = GetEngine().DataPath() / "Midi" / fileName;
    Log::Info(path.string());
    return Midi::MidiFile::Read(path);
}

float Timeline::TimeAsSecond(const Midi::MidiNote& note) const
{
    // Divided as a double and narrowed last: 1,500,000 microseconds give 1.5 seconds. The tempo
    // map must already be set, which PlayTrack does before any note is launched.
    return static_cast<float>(static_cast<double>(tempo->TimeOf(note.startTick).count()) / 1'000'000.0);
}

// Called only before PlayTrack touches the song state, so a refusal leaves the previous song's
// data as it was.
void Timeline::Refuse(const Music& music, const std::string& reason, const char* messageKey)
{
    lastError = "Timeline: the song \"" + music.name + "\" cannot be played: " + reason;
    Log::Error(lastError);
    const Localization& texts = Localization::Of(GetEngine());
    if (UI* ui = UI::instance())
        ui->ShowSongList(texts.Format(messageKey, texts.Get(music.name)));
}

bool Timeline::PlayTrack(const Music& music)
{
    lastError.clear();
    // Everything that could stop the song half way is checked before anything starts.
    std::shared_ptr<const AudioClip> recording;
    double length = 0;
    if (auto* library = GetEngine().GetService<AudioLibrary>()) {
        recording = library->Load(music.music);
        length = recording ? recording->Length() : 0;
    } else if (const auto path = GetEngine().GetResources().Find(music.music)) {
        // No sound card: the song runs on game time, as long as its recording lasts.
        length = RecordingLength(*path).value_or(0);
    }
    // Written as a negation so that a length that is not a number is refused along with zero.
    // Update later divides by this length.
    if (!(length > 0)) {
        Refuse(music, "its recording \"" + music.music + "\" is missing or empty", "tl_refused_recording");
        return false;
    }
    // LaunchStep wraps note numbers into both lists, which needs at least one entry in each.
    if (notes.empty() || timeLines.empty()) {
        Refuse(music, "the scene has no targets or no timelines", "tl_refused_scene");
        return false;
    }
    for (const char* entry : { "NoteTransition", "NoteEffect" })
        if (const Pool* pool = Pool::instance(); !pool || !Pool::IsInitialized() || !pool->poolHolder.contains(entry)) {
            Refuse(music, std::string("the pool has no \"") + entry + "\" entry", "tl_refused_scene");
            return false;
        }
    std::optional<Midi::MidiFile> file;
    try {
        file.emplace(GetMidiFile(music.midiFileName));
    } catch (const Midi::MidiError& error) {
        Refuse(music, "its MIDI file \"" + music.midiFileName + "\" cannot be read (" + error.what() + ")", "tl_refused_midi");
        return false;
    }
    std::vector<Midi::MidiNote> songNotes = file->Notes();
    if (songNotes.empty()) {
        Refuse(music, "its MIDI file \"" + music.midiFileName + "\" has no notes", "tl_refused_no_notes");
        return false;
    }

    track = music;
    if (titleDisplayer)
        titleDisplayer->text = Localization::Of(GetEngine()).Get(music.name);
    recordingSounds = recording != nullptr && GetEngine().GetService<AudioDevice>() != nullptr;
    if (musicPlayer)
        musicPlayer->SetClip(recording);
    // The tempo map has to be taken before the next line moves the file away.
    tempo.emplace(file->GetTempoMap());
    midiFile = std::move(file);
    midiNotes = std::move(songNotes);
    nextNote = 0;
    currentTime = 0;
    // The clock is not reset; the song remembers the reading it began at, and song time is the
    // difference.
    songStart = clock.Now();
    launched = 0;
    timing.Clear();
    calibrationSeconds = TimelineSettings::OffsetMs(GetEngine().Prefs()) / 1000.0;
    clipLength = static_cast<float>(length);
    if (musicPlayer)
        musicPlayer->Play();
    // With reduced motion the turntable stands still and no sparks fly.
    if (!TimelineLook::ReducedMotion(GetEngine())) {
        if (dishPlayer)
            dishPlayer->Restart();
        for (ParticleSystem* effect : effects)
            effect->Play();
    }
    return true;
}

std::optional<double> Timeline::RecordingPosition() const
{
    if (recordingSounds && musicPlayer && musicPlayer->IsPlaying())
        return musicPlayer->Time();
    return std::nullopt;
}

float Timeline::Gap() const
{
    // The graph is read at the played fraction of the song, and a higher value means a shorter
    // gap. With maxFrequency 0.5, a value of 0.8 asks for 0.1 seconds between notes and a value of
    // 1 for none, so every due note passes.
    const float difficulty = clipLength > 0 ? track.graph.Evaluate(currentTime / clipLength) : 1.0f;
    return track.maxFrequency - track.maxFrequency * difficulty;
}

void Timeline::Update()
{
    const float frameTime = GetEngine().GetTime().deltaTime;
    if (!midiFile) {
        // Notes on their way when the song ended still move, and are judged or missed.
        clock.Advance(frameTime, std::nullopt);
        return;
    }

    // Uses the time left by the previous frame, so the end is noticed one frame after the clock
    // reaches it.
    const float progress = currentTime / clipLength;
    if (timeFiller)
        timeFiller->fillAmount = progress;
    if (progress >= 1) {
        EndSong();
        return;
    }

    const std::optional<double> recording = RecordingPosition();
    // The recording counts from its own start, the clock does not: with songStart 40, a position
    // of 12.5 is passed as 52.5.
    clock.Advance(frameTime, recording ? std::optional<double>(songStart + *recording) : std::nullopt);
    currentTime = static_cast<float>(SongTime());
    currentAppendTime += frameTime;
    LaunchStep();

    speedTime += frameTime;
    if (const GameConfig* config = GameConfig::instance(); config && speedTime >= config->valueConfig.speedUpdateRate) {
        speedTime = 0;
        if (speedFiller)
            speedFiller->fillAmount = track.graph.Evaluate(currentTime / clipLength);
    }
}

void Timeline::LaunchStep()
{
    // The recording plays on the sound card, or (without one) for as long as it lasts.
    const bool recordingPlays = recordingSounds ? musicPlayer && musicPlayer->IsPlaying() : currentTime < clipLength;
    if (nextNote >= midiNotes.size() || !recordingPlays)
        return;
    const Midi::MidiNote& head = midiNotes[nextNote];
    const float start = TimeAsSecond(head);
    // A note is due only once its start lies strictly before the song time. Looking at the head
    // alone is enough because the notes are in start order.
    if (!(start < currentTime))
        return;
    const std::size_t lane = WrapIndex(head.noteNumber, notes.size());
    const std::size_t line = WrapIndex(head.noteNumber, timeLines.size());
    // The head is consumed before the gap is tested, so a note that comes too early is dropped for
    // good and not tried again. With a gap of 0.1, a note looked at 0.05 seconds after the last
    // launch is lost.
    ++nextNote;
    // Of several notes due at once only the first is looked at this frame; the gap usually
    // drops the others, so chords become single notes.
    if (currentAppendTime < Gap())
        return;
    NoteTransition* note = Pool::GetPool<NoteTransition>(PoolList::NoteTransition, true);
    currentAppendTime = 0;
    if (note) {
        // The note gets the clock reading of its written start, not the current one, so a launch
        // that comes a little late in a long frame does not shift its timing.
        note->Play(head.noteNumber, timeLines[line], *notes[lane], songStart + start);
        ++launched;
    }
}

void Timeline::EndSong()
{
    if (musicPlayer) {
        musicPlayer->Stop();
        musicPlayer->SetClip(nullptr);
    }
    // From here Update takes its short branch, which keeps the clock running for notes still on
    // their way and keeps EndSong from running again.
    midiFile.reset();
    StartRoutine(C_ShowGameOver());
    if (dishPlayer)
        dishPlayer->Rewind();
    for (ParticleSystem* effect : effects)
        effect->Stop();
    // The advertising service's video (a house promotion, when interstitials are turned on).
    if (Velto::Platform::AdService* service = Velto::Platform::AdService::Of(GetEngine()))
        service->Show(Velto::Platform::VIDEO_PLACEMENT);
    Log::Info("SHOW VIDEO");
}

Routine Timeline::C_ShowGameOver()
{
    co_await WaitForSeconds { 1.0f };
    // The notes still on their way can no longer be touched once the panel covers the targets.
    lastResult = RecordSongResult(track.name, static_cast<int>(timing.Hits()), launched, timing.BestCombo());
    if (UI* ui = UI::instance(); ui && ui->gameOverUI)
        ui->gameOverUI->SetActive(true);
}

// Keeps the closest note so far, with -1 standing for none yet. For t = 10 and pending notes at 8,
// 9.5, 11 and 16 the distances are 2, 0.5 and 1, the last note ends the search, and 9.5 is
// returned. On a tie the earlier note stays. The pointer leads into midiNotes and is invalid once
// PlayTrack replaces that list.
const Midi::MidiNote* Timeline::GetNoteAtTime(float t) const
{
    if (!midiFile)
        return nullptr;
    const Midi::TempoMap fresh = midiFile->GetTempoMap();
    const Midi::MidiNote* best = nullptr;
    float bestDistance = -1;
    for (std::size_t i = nextNote; i < midiNotes.size(); ++i) {
        const double seconds = static_cast<double>(fresh.TimeOf(midiNotes[i].startTick).count()) / 1'000'000.0;
        if (seconds - t > NEAR_NOTE_SECONDS)
            break;
        // Capped first, because converting a double beyond the range of float is undefined.
        const float start = static_cast<float>(std::min<double>(seconds, std::numeric_limits<float>::max()));
        const float distance = std::abs(start - t);
        if (distance < bestDistance || (bestDistance == -1 && distance < NEAR_NOTE_SECONDS)) {
            best = &midiNotes[i];
            bestDistance = distance;
        }
    }
    return best;
}

void Timeline::setCombo(int value)
{
    _combo = value;
    if (UI* ui = UI::instance())
        ui->ShowRunningCombo(value);
    if (!comboDisplayer)
        return;
    // The word under the number, in the player's language; looked up again only when the
    // language or the table changes, so a hit allocates nothing.
    const Localization& texts = Localization::Of(GetEngine());
    // The stored number is one above the revision, so its initial 0 means that no template has
    // been made, even when the revision itself is 0.
    if (comboTemplateRevision != texts.Revision() + 1) {
        comboTemplateRevision = texts.Revision() + 1;
        comboTemplate = "{0}\n" + texts.Get("tl_combo_word");
    }
    FillCounterTemplate(comboDisplayer->text, comboTemplate, "{0}", value);
}

void Timeline::IncreaseCombo()
{
    setCombo(_combo + 1);
    // The interface's own count rises beside _combo; ResetCombo does not set it back through this
    // setter.
    if (UI* ui = UI::instance())
        ui->setCombo(ui->combo() + 1);
    if (comboAnimator) {
        if (!comboAnimator->GetBool("Combo"))
            comboAnimator->SetBool("Combo", true);
        comboAnimator->SetTrigger("Hit");
    }
}

void Timeline::ResetCombo()
{
    // The maximum has to be taken before the combo is cleared: a run of 17 against a maximum of 12
    // stores 17, while the other order would leave 12.
    if (UI* ui = UI::instance())
        ui->setMaxCombo(std::max(ui->maxCombo(), _combo));
    setCombo(0);
    timing.BreakCombo();
    if (comboAnimator)
        comboAnimator->SetBool("Combo", false);
}

// MISS has its own text and colour. Any other grade is an index into both noteEvaluate and
// colorEvaluate, which must therefore have an entry for each grade, since at() rejects an index
// outside them.
void Timeline::ShowNoteCombo(int grade)
{
    const GameConfig* config = GameConfig::instance();
    Label* word = noteComboCallback ? noteComboCallback->displayer() : nullptr;
    if (!config || !word)
        return;
    const auto& effect = config->noteEffect;
    const std::string& key = grade == Grade::MISS ? effect.noteMissing : effect.noteEvaluate.at(static_cast<std::size_t>(grade));
    word->text = Localization::Of(GetEngine()).Get(key);
    // Tweens still running on the word from an earlier judgement are stopped before the new colour
    // is set, so they cannot go on changing it.
    Tweening::KillTweensOf(*word, KillMode::Stop);
    word->color = grade == Grade::MISS ? effect.missingColor : effect.colorEvaluate.at(static_cast<std::size_t>(grade));
    if (noteComboAnimator)
        noteComboAnimator->SetTrigger("Show");
}

void Timeline::NoteClickSound(int noteNumber)
{
    if (noteSounds.empty() || !effectPlayer)
        return;
    // Wrapping lets any note number choose a sound, however few there are; the check above rules
    // out an empty list.
    effectPlayer->PlayOneShot(noteSounds[WrapIndex(noteNumber, noteSounds.size())]);
}

void Timeline::NoteMissingSound()
{
    if (effectPlayer && missingSound)
        effectPlayer->PlayOneShot(missingSound);
}

} // namespace Ovo
