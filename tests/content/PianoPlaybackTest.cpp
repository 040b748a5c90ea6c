/*
 * Plays piano notes through the mixer and checks either the recorded sound or the state of the
 * voices that make it. The fixture boots an engine, attaches audio, stores the choice of back end
 * and only then initializes the player, whose methods the tests call directly. Cases that judge
 * recorded sound run on both back ends; cases that look into audio->sfxPlayers run on the engine's
 * voices alone. Stepped frames and the mix keep different clocks, so sound is awaited and located
 * by mixed frames, while note onsets are timed by the engine's clock.
 */
#include "content/AudioManager.h"
#include "progression/GameServices.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SmfBuilder.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>

using namespace Velto::Platform;
using namespace Velto::Pellora;
using Velto::Testing::EngineTest;
using Velto::Testing::SmfBuilder;
using Velto::Utils::AudioManager;

namespace {

// The largest distance from zero, and 0 for no samples at all. Widening to int comes first because
// -32768 has no positive counterpart in 16 bits.
int Peak(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

} // namespace

// A real device on SDL's dummy driver and the shipped samples. The back end is chosen through
// the preference, as a player's stored choice would.
class PianoPlaybackTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        BootWithAudio();
    }

    // Also called in the middle of a test to get an empty mix. Both pointers are looked up again
    // on each boot, so a copy taken before a second call must not be used after it. It returns
    // void because the ASSERT macros return from the function they stand in.
    void BootWithAudio()
    {
        Boot();
        AudioDeviceSettings settings;
        settings.driver = "dummy";
        ASSERT_TRUE(AttachAudio(*engine, settings));
        // Stored before the player is first fetched, so the choice is in place when the audio
        // classes start up.
        engine->Prefs().SetInt(AudioManager::AUDIO_TYPE, UsesEngineVoices() ? 1 : 0);
        player = &Singleton<MidiPlayer>::Instance();
        player->Initialize();
        // The samples decode on worker threads in real time, while the stepped frames race ahead.
        ASSERT_TRUE(StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return player->IsInitialized();
            },
            5000));
        audio = &Singleton<AudioManager>::Instance();
    }

    bool UsesEngineVoices() const { return GetParam(); }
    MixCapture& Capture() { return engine->GetService<AudioDevice>()->Capture(); }
    // Reads the voices as they are at this moment, without stepping or waiting for the mix, so a
    // test can tell what a call started at once from what a later frame started.
    int VoicesPlaying() const
    {
        return static_cast<int>(
            std::count_if(audio->sfxPlayers.begin(), audio->sfxPlayers.end(), [](AudioSource* voice) { return voice->IsPlaying(); }));
    }

    // The loudest sample mixed in the `seconds` after the call that `play` makes.
    int PeakAfter(const std::function<void()>& play, double seconds = 0.2)
    {
        // Recording starts before the position is read and the note is played last, so the window
        // from `first` misses nothing that `play` causes.
        Capture().StartRecording(5);
        std::int64_t first = Capture().MixedFrames();
        play();
        Step();
        // At a rate of 48000, for example, the default 0.2 s is a window of 9600 frames.
        auto frames = static_cast<std::int64_t>(seconds * Capture().Frequency());
        // EXPECT rather than ASSERT, which cannot stand in a function that returns a value.
        EXPECT_TRUE(Capture().WaitUntilMixed(first + frames, std::chrono::seconds(10)));
        return Peak(Capture().Recorded(first, frames));
    }

    MidiPlayer* player { nullptr };
    AudioManager* audio { nullptr };
};

// The 88 keys of a piano are MIDI notes 21 to 108, so 20 and 109 are the nearest notes without a
// sample. Such notes must be dropped both when played singly and when they come in a tile, with a
// peak of exactly 0.
TEST_P(PianoPlaybackTest, AllKeysLoadAndUnknownNotesAreSilent)
{
    EXPECT_EQ(player->pianoSoundIndexByID.size(), 88u);
    EXPECT_EQ(audio->BestPerformance(), UsesEngineVoices());
    int sample = 0;
    EXPECT_FALSE(player->TryGetSample(20, sample));
    EXPECT_FALSE(player->TryGetSample(109, sample));
    std::vector<NoteData> outside { { 0, 5, 0, 0, 0, 1 }, { 0, 120, 0, 0, 0, 1 } };
    int peak = PeakAfter([&] {
        player->PlayPianoNote(15, 1);
        player->PlayPianoNotes(&outside, 1, true, 0);
    });
    EXPECT_EQ(peak, 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Exception"));
}

// A volume of -1 stands for full volume here: it must be twice as loud as 0.5.
TEST_P(PianoPlaybackTest, FullVolumeIsTwiceHalfVolume)
{
    int full = PeakAfter([&] { player->PlayPianoNote(60, -1); });
    BootWithAudio(); // a fresh mix, so the first note's tail does not add to the second
    int half = PeakAfter([&] { player->PlayPianoNote(60, 0.5f); });
    // The floor keeps the ratio from being taken between near-silent peaks. With a full peak of
    // 8000, the half peak must lie between 3903 and 4102 to pass.
    ASSERT_GT(full, 1000);
    EXPECT_NEAR(static_cast<double>(full) / half, 2.0, 0.05);
}

// The value PlayHeldPianoNote returns names one play, not a key or a voice. Releasing it a second
// time must therefore do nothing, even when the voice has gone to another note.
TEST_P(PianoPlaybackTest, AHeldNoteSoundsUntilLetGoAndItsDamperEndsThatPlayAlone)
{
    Capture().StartRecording(5);
    const std::int64_t second = Capture().Frequency();
    // Unlike PeakAfter, this reads from one recording that runs through the whole test, so a
    // window can be placed at any distance from a strike or a release.
    auto peakFrom = [&](std::int64_t first, std::int64_t frames) {
        EXPECT_TRUE(Capture().WaitUntilMixed(first + frames, std::chrono::seconds(10)));
        return Peak(Capture().Recorded(first, frames));
    };
    const auto held = player->PlayHeldPianoNote(60, 1);
    const std::int64_t struck = Capture().MixedFrames();
    EXPECT_GT(peakFrom(struck + second / 2, second / 10), 1000) << "a held key sounds on";

    player->ReleasePianoNote(held);
    const std::int64_t letGo = Capture().MixedFrames();
    // The fade runs on the wall clock while the test driver may mix ahead of it: room to spare.
    const std::int64_t fall = second * MidiPlayer::RELEASE_FADE_MS / 1000 + second / 2;
    EXPECT_EQ(peakFrom(letGo + fall, second / 10), 0) << "silent once its damper has fallen";

    // The next note may take the same voice; letting go of the old note again leaves it be.
    const auto next = player->PlayHeldPianoNote(64, 1);
    player->ReleasePianoNote(held);
    // This window lies as far after the stale release as the one that proved silence above, so a
    // fade started by mistake would be over by now.
    EXPECT_GT(peakFrom(Capture().MixedFrames() + fall, second / 10), 1000) << "a stale release ended a later note";
    player->ReleasePianoNote(next);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, PianoPlaybackTest, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "EngineVoices" : "SoundPool"; });

// A type of its own lets these cases be instantiated with true alone, since they depend on the
// voices in audio->sfxPlayers.
class EngineVoicesTest : public PianoPlaybackTest {};

TEST_P(EngineVoicesTest, ATileKeepsItsNotesApartScaledByTheTimeRatio)
{
    // Notes 0.12 s apart at a time ratio of 1.2 sound 0.1 s apart, the first in the frame of the
    // tap itself, before the frame loop runs again.
    std::vector<NoteData> tile { { 3.00f, 60, 0.5f, 0, 0, 1 }, { 3.12f, 64, 0.5f, 0, 0, 1 } };
    player->PlayPianoNotes(&tile, 1.2f, true, 0);
    // No frame has been stepped since the call, so this voice was started by the call itself.
    ASSERT_EQ(VoicesPlaying(), 1);
    const double start = engine->GetTime().time;
    std::vector<double> onsets { 0 };
    int playing = 1;
    // 30 frames of 1/240 s cover 0.125 s, enough to reach the second note, due after 0.12 / 1.2 =
    // 0.1 s or 24 frames.
    for (int frame = 0; frame < 30; ++frame) {
        Step(1, 1.0 / 240);
        int now = VoicesPlaying();
        // An onset shows as a rise in the count. That works because the first note still sounds
        // when the second starts; had it ended in the same frame, the count would stay at 1.
        if (now > playing)
            onsets.push_back(engine->GetTime().time - start);
        playing = now;
    }
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_NEAR(onsets[1] - onsets[0], 0.1, 1.0 / 240 + 1e-6);

    // A tile's delay puts off its first note too.
    for (AudioSource* voice : audio->sfxPlayers)
        voice->Stop();
    player->PlayPianoNotes(&tile, 1.0f, true, 0.05f);
    EXPECT_EQ(VoicesPlaying(), 0);
}

TEST_P(EngineVoicesTest, AllFiveBusyStealsTheLongestPlaying)
{
    for (int key : { 60, 62, 64, 65, 67 }) {
        player->PlayPianoNote(key, 1);
        // Mixing 2048 frames between notes gives the voices distinct play times, without which
        // there would be no single longest-playing one.
        ASSERT_TRUE(Capture().WaitUntilMixed(Capture().MixedFrames() + 2048, std::chrono::seconds(10)));
    }
    ASSERT_EQ(VoicesPlaying(), 5);
    AudioSource* oldest = audio->sfxPlayers.front();
    for (AudioSource* voice : audio->sfxPlayers)
        if (voice->Time() > oldest->Time())
            oldest = voice;
    ASSERT_EQ(oldest, audio->sfxPlayers[0]);
    player->PlayPianoNote(72, 1);
    auto c5 = engine->GetService<AudioLibrary>()->Load("Piano/72");
    // This compares pointers, so it relies on the library handing out the same clip for key 72
    // that the player uses.
    EXPECT_EQ(audio->sfxPlayers[0]->Clip(), c5);
    EXPECT_EQ(VoicesPlaying(), 5);
}

TEST_P(EngineVoicesTest, BackgroundTuneLoopsChordByChordAndMuteSilencesOnlyIt)
{
    SmfBuilder smf(96);
    // Five notes on three start ticks, 0, 96 and 192, make the three chords expected below.
    smf.AddTrack().Tempo(0, 500000).Note(0, 96, 60).Note(0, 96, 64).Note(96, 96, 67).Note(192, 96, 72).Note(192, 96, 76);
    player->LoadSong(smf.Build());
    ASSERT_EQ(player->queueNoteData.size(), 3u);
    EXPECT_EQ(player->queueNoteData.front(), (std::vector<int> { 60, 64 }));

    auto clipOf = [&](int key) { return engine->GetService<AudioLibrary>()->Load("Piano/" + std::to_string(key)); };
    auto sounding = [&] {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (AudioSource* voice : audio->sfxPlayers)
            if (voice->IsPlaying())
                clips.push_back(voice->Clip());
        return clips;
    };
    auto stopAll = [&] {
        for (AudioSource* voice : audio->sfxPlayers)
            voice->Stop();
    };
    // Every click of any button advances the tune by one chord, and it loops for ever.
    Button& button = engine->CreateObject("button").AddComponent<Button>();
    const std::vector<std::vector<int>> expected { { 60, 64 }, { 67 }, { 72, 76 }, { 60, 64 } };
    for (const auto& chord : expected) {
        // Stopping the voices first leaves only this click's notes sounding, and lets them fill
        // the voices from the front, so the order of `sounding` matches the chord's.
        stopAll();
        button.Click();
        std::vector<std::shared_ptr<const AudioClip>> want;
        for (int key : chord)
            want.push_back(clipOf(key));
        EXPECT_EQ(sounding(), want);
    }

    stopAll();
    audio->SetMuteSFX(true);
    player->PlayNextNote();
    EXPECT_EQ(VoicesPlaying(), 0) << "a muted button press plays nothing";
    std::vector<NoteData> tile { { 0, 60, 0, 0, 0, 1 } };
    player->PlayPianoNotes(&tile, 1, true, 0);
    Step();
    EXPECT_EQ(VoicesPlaying(), 1) << "tile taps still sound";
    // The mute is lifted after this, so the silence checked below can only come from
    // SetShouldPlay.
    player->SetShouldPlay(false);
    audio->SetMuteSFX(false);
    stopAll();
    player->PlayNextNote();
    EXPECT_EQ(VoicesPlaying(), 0) << "the game screen keeps the tune quiet";
}

TEST_P(EngineVoicesTest, StartUpLoadsTheShippedBackgroundTuneSoAButtonPressSounds)
{
    // The fixture has already loaded the piano samples, so the start-up is told to leave them out.
    StartGameServices(*engine, { .loadPianoSamples = false });
    EXPECT_FALSE(player->backgroundMidiFile.empty());
    ASSERT_FALSE(player->queueNoteData.empty());
    Button& button = engine->CreateObject("button").AddComponent<Button>();
    button.Click();
    EXPECT_GT(VoicesPlaying(), 0) << "the press was silent";
}

INSTANTIATE_TEST_SUITE_P(EngineBackEnd, EngineVoicesTest, ::testing::Values(true), [](const auto&) { return "EngineVoices"; });
