// The three ways to practise, driven as a player drives them: note messages pushed into the MIDI
// input queue a keyboard's callback uses, drained into the session frame by frame, and the
// session's own sounds listened to.

#include "tests/learn/model/LearnFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

using namespace Velto::Learn;
using namespace Velto::Testing;

namespace {

// Keeps only the pitches of struck notes, in the order heard; clicks and damped keys are left out.
std::vector<int> NotesHeard(const std::vector<Heard>& heard)
{
    std::vector<int> pitches;
    for (const Heard& h : heard)
        if (h.sound.kind == SoundKind::Note)
            pitches.push_back(h.sound.pitch);
    return pitches;
}

// Settings without a count-in, so that the song's time starts at zero and the tests can work out
// times straight from beats.
PracticeSettings Quiet(PracticeMode mode)
{
    PracticeSettings settings;
    settings.mode = mode;
    settings.countInBeats = 0;
    return settings;
}

TEST(WaitForMeTest, StopsAtAChordUntilAllItsKeysAreDownAndAWrongKeyDoesNotReleaseIt)
{
    // Track 1 is the part: C E G on beat 2, then E again on beat 3. Track 2 accompanies.
    LearnSongOptions options;
    // Makes track 1 the player's part, so the 48 on track 2 is the game's to play and is not
    // waited for.
    options.track = 1;
    const LearnSong song = SongOf({ { 1, 60 }, { 1, 64 }, { 1, 67 }, { 2, 64 }, { 1, 48, 1, 2 } }, options);
    PracticeSession session(song, Quiet(PracticeMode::WaitForMe));
    Keyboard keys;
    std::vector<Heard> heard;

    // Two seconds would carry the song to beat 4 if it did not wait; it has to stop at half a
    // second, where the chord is.
    Step(session, 2.0, &heard);
    EXPECT_TRUE(session.Waiting());
    EXPECT_NEAR(session.Now(), 1 * BEAT, 1e-6) << "the song stops at the chord";
    EXPECT_TRUE(NotesHeard(heard).empty()) << "the accompaniment waits with it";

    // 61 belongs to no note of the chord, so the key shows as wrong as soon as it is delivered.
    keys.Down(61);
    keys.Deliver(session);
    EXPECT_EQ(session.KeyStateOf(61), KeyState::Wrong);
    keys.Down(60);
    keys.Down(64);
    keys.Deliver(session);
    Step(session, 1.0, &heard);
    EXPECT_NEAR(session.Now(), 1 * BEAT, 1e-6) << "a wrong key and two of three keys do not release it";

    keys.Down(67);
    keys.Deliver(session);
    // Forgets the earlier sounds, so the next check sees only what followed the chord's release.
    heard.clear();
    Step(session, 0.1, &heard);
    EXPECT_GT(session.Now(), 1 * BEAT);
    EXPECT_EQ(NotesHeard(heard), std::vector<int> { 48 }) << "the accompaniment goes on with the song";
    // Notes starting together are ordered by pitch, so the accompaniment's 48 is note 0 and the
    // chord begins at note 1. The grade below relies on this index.
    ASSERT_EQ(song.notes[1].pitch, 60);
    EXPECT_EQ(session.GradeOf(1), Grade::Wrong) << "a wrong key came first";

    // E is still held from the chord: the next E needs a fresh press.
    Step(session, 2.0);
    // The time given is enough to pass beat 2, so stopping there at 1.0 seconds shows that the key
    // still down was not taken as a press.
    EXPECT_NEAR(session.Now(), 2 * BEAT, 1e-6);
    keys.Up(64);
    keys.Down(64);
    keys.Deliver(session);
    Step(session, 2.0);
    EXPECT_TRUE(session.Finished());
    const PracticeResult result = session.Result();
    // The three chord notes and the later E are counted; the accompaniment's note is not. The
    // early wrong key spoils the whole chord, which leaves one right.
    EXPECT_EQ(result.notes, 4);
    EXPECT_EQ(result.right, 1) << "only the E played cleanly counts as right";
    ASSERT_FALSE(result.hardestBars.empty());
    // Beats 1 and 2 both fall in the first bar of four, and bars are numbered from one.
    EXPECT_EQ(result.hardestBars[0].bar, 1);
}

struct TimedPress {
    double noteBeat; // the note the press aims at
    double offsetMs; // from the note's time, late positive, as the player meant it
    int pitch;
    Grade expected; // of the note at noteBeat
};

// Advances the session exactly to each press (plus the player's latency) and presses there.
PracticeResult PlayAlongWith(const LearnSong& song, const std::vector<TimedPress>& presses, double latencySeconds, PracticeSession*& out)
{
    PracticeSettings settings = Quiet(PracticeMode::PlayAlong);
    // The session is told the same latency that is added to each press below, so its grades should
    // come out as the player meant them.
    settings.calibrationSeconds = latencySeconds;
    // Static so that the session outlives this call and the caller can read grades through out.
    // The next call replaces it, which makes the earlier pointer invalid.
    static std::unique_ptr<PracticeSession> session;
    session = std::make_unique<PracticeSession>(song, settings);
    out = session.get();
    Keyboard keys;
    std::vector<std::pair<double, int>> timeline;
    // A press aimed at beat 4, 90 ms early with 80 ms of latency, arrives at 2.0 - 0.09 + 0.08 =
    // 1.99 seconds.
    for (const TimedPress& press : presses)
        timeline.push_back({ press.noteBeat * BEAT + press.offsetMs / 1000 + latencySeconds, press.pitch });
    // Offsets could put a later note's press before an earlier one's; in time order, no step below
    // is negative.
    std::sort(timeline.begin(), timeline.end());
    double clock = 0;
    for (const auto& [time, pitch] : timeline) {
        // One step right up to the press, not frame by frame, which could miss the intended time
        // by up to a sixtieth of a second.
        session->Advance(time - clock);
        clock = time;
        keys.Down(pitch);
        keys.Deliver(*session);
        keys.Up(pitch);
        keys.Deliver(*session);
    }
    // Runs on past the last note, so that notes nobody played have time to be graded as missed.
    Step(*session, 3.0);
    return session->Result();
}

TEST(PlayAlongTest, GradesPressesByPitchAndTimingWithTheCalibrationTakenOff)
{
    const std::vector<TimedPress> presses {
        { 2, 0, 60, Grade::Perfect }, { 3, 40, 62, Grade::Perfect }, { 4, -90, 64, Grade::Good }, { 5, 200, 65, Grade::Late },
        { 6, -200, 67, Grade::Early }, { 7, 0, 70, Grade::Missed }, // the wrong key: 69 was wanted
        { 8, 400, 71, Grade::Missed },                              // far too late to be the note's
    };
    std::vector<TimedNote> notes;
    // The song wants the pitch that is pressed, except that 70 is pressed where 69 is wanted. The
    // press 400 ms late has the right pitch, so only its timing makes the note missed.
    for (const TimedPress& press : presses)
        notes.push_back({ press.noteBeat, press.expected == Grade::Missed && press.pitch == 70 ? 69 : press.pitch });
    const LearnSong song = SongOf(notes);
    // The same grades are expected with and without latency, which fails if the calibration is
    // ignored or applied the wrong way round.
    for (const double latency : { 0.0, 0.08 }) {
        PracticeSession* session = nullptr;
        const PracticeResult result = PlayAlongWith(song, presses, latency, session);
        // There is one note on each beat in the order of the presses, so press i belongs to note
        // i.
        for (std::size_t i = 0; i < presses.size(); ++i)
            EXPECT_EQ(session->GradeOf(i), presses[i].expected) << "press " << i << " with a latency of " << latency;
        EXPECT_EQ(result.notes, 7);
        // Perfect and Good count as right; Early and Late do not.
        EXPECT_EQ(result.right, 3);
        EXPECT_EQ(result.wrongNotes, 2) << "the wrong key and the press too late for any note";
        // Only the five presses matched to a note enter the mean, which is -50 / 5 = -10 ms. The
        // press 400 ms late would pull it far off.
        EXPECT_NEAR(result.meanOffsetMs, (0 + 40 - 90 + 200 - 200) / 5.0, 1);
        // Early and late presses nearly cancel out in the mean, so it is the spread that shows the
        // uneven timing.
        EXPECT_GT(result.spreadMs, 100);
    }
}

TEST(LoopTest, RepeatsExactlyItsSection)
{
    std::vector<TimedNote> notes;
    // Eight notes, 60 to 67, one on each beat, so a pitch tells which beat was heard.
    for (int beat = 0; beat < 8; ++beat)
        notes.push_back({ static_cast<double>(beat), 60 + beat, 0.5 });
    const LearnSong song = SongOf(notes);
    PracticeSettings settings = Quiet(PracticeMode::Listen);
    PracticeSession session(song, settings);
    // The section runs from 1.0 to 2.0 seconds. It holds 62 and 63; 64 starts exactly at its end
    // and must not sound.
    session.SetLoop(2 * BEAT, 4 * BEAT); // beats 3 and 4
    std::vector<Heard> heard;
    Step(session, 5.0, &heard);
    const std::vector<int> pitches = NotesHeard(heard);
    // Five passes of one second with two notes each. No 60 or 61 among them means the song went to
    // the section at once.
    ASSERT_EQ(pitches.size(), 10u);
    for (std::size_t i = 0; i < pitches.size(); ++i)
        EXPECT_EQ(pitches[i], i % 2 == 0 ? 62 : 63) << i;
    // Each pass lasts the section, with no gap at the seam.
    std::vector<double> times;
    for (const Heard& h : heard)
        if (h.sound.pitch == 62)
            times.push_back(h.realTime);
    // Sounds are timed by the frame they fall in, so two passes may differ from one second by a
    // frame.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 2 * BEAT, FRAME + 1e-6);
    // The fifth pass ends right where the stepping does, so only four are certain to be counted.
    EXPECT_GE(session.Passes(), 4);
    EXPECT_FALSE(session.Finished());
}

TEST(LoopTest, BracketsMarkTheStartAsTheSongPlaysOnAndTheEndClosesTheLoop)
{
    // The second note, at four seconds, keeps the song going throughout the two seconds stepped
    // here.
    const LearnSong song = SongOf({ { 0, 60 }, { 8, 62 } });
    PracticeSession session(song, Quiet(PracticeMode::Listen));
    Step(session, 1.0);
    session.MarkLoopStart();
    // A start alone makes no loop; it exists only once its end is marked too.
    EXPECT_FALSE(session.Loop());
    const double marked = session.Now();
    Step(session, 1.0);
    EXPECT_NEAR(session.Now(), marked + 1.0, 1e-6) << "marking the start does not stop the song";
    session.MarkLoopEnd();
    ASSERT_TRUE(session.Loop());
    EXPECT_NEAR(session.Loop()->first, marked, 1e-6);
    EXPECT_NEAR(session.Loop()->second, marked + 1.0, 1e-6);
    EXPECT_LT(session.Now(), marked) << "the loop starts over, after its count-in";
}

TEST(TempoTest, HalfTempoDoublesTheTimeBetweenNotesAndKeepsTheirPitch)
{
    const LearnSong song = SongOf({ { 0, 60 }, { 1, 64 }, { 3, 67 } });
    std::vector<std::vector<Heard>> runs;
    for (const int percent : { 100, 50 }) {
        PracticeSettings settings = Quiet(PracticeMode::Listen);
        settings.tempoPercent = percent;
        PracticeSession session(song, settings);
        runs.emplace_back();
        Step(session, 6.0, &runs.back());
    }
    ASSERT_EQ(NotesHeard(runs[0]), (std::vector<int> { 60, 64, 67 }));
    ASSERT_EQ(NotesHeard(runs[1]), NotesHeard(runs[0])) << "the same pitches";
    // The note on beat 3 comes 1.5 seconds after the first at full tempo and 3.0 seconds after it
    // at half. Comparing gaps instead of times leaves out any delay common to the whole run.
    for (std::size_t i = 1; i < 3; ++i) {
        const double full = runs[0][i].realTime - runs[0][0].realTime;
        const double half = runs[1][i].realTime - runs[1][0].realTime;
        EXPECT_NEAR(half, 2 * full, FRAME + 1e-6) << i;
    }

    // A change of tempo counts from the very next frame.
    PracticeSession session(song, Quiet(PracticeMode::Listen));
    Step(session, 0.5);
    const double before = session.Now();
    session.SetTempoPercent(25);
    session.Advance(FRAME);
    // At 25 percent, a frame of 1/60 second moves the song by 1/240.
    EXPECT_NEAR(session.Now() - before, FRAME * 0.25, 1e-9);
    // A tempo out of range is brought to the limit, not refused.
    session.SetTempoPercent(400);
    EXPECT_EQ(session.Settings().tempoPercent, PracticeSettings::MAX_TEMPO_PERCENT);
}

TEST(HandsTest, OneHandAtATimeAndTheGamePlaysTheOther)
{
    // Two tracks: the right hand high (track 1), the left low (track 2).
    const LearnSong song = SongOf({ { 0, 72 }, { 1, 74 }, { 0, 48, 1, 2 }, { 1, 50, 1, 2 }, { 2, 52, 1, 2 } });
    ASSERT_TRUE(song.handsFromTracks);
    for (const OtherHand other : { OtherHand::Played, OtherHand::Silent }) {
        PracticeSettings settings = Quiet(PracticeMode::WaitForMe);
        settings.hands = HandChoice::Right;
        settings.otherHand = other;
        PracticeSession session(song, settings);
        Keyboard keys;
        std::vector<Heard> heard;
        for (const int pitch : { 72, 74 }) {
            // Beats are half a second apart, so 0.7 seconds reaches the next right-hand note and
            // leaves the song waiting there for the key.
            Step(session, 0.7, &heard);
            keys.Down(pitch);
            keys.Deliver(session);
            keys.Up(pitch);
            keys.Deliver(session);
        }
        Step(session, 2.0, &heard);
        EXPECT_TRUE(session.Finished()) << "the left hand's last note does not wait for the player";
        std::vector<int> game;
        // The left hand lies wholly below 60 and the right above it, so the pitch alone tells
        // which notes the game played.
        for (const Heard& h : heard)
            if (h.sound.kind == SoundKind::Note && h.sound.pitch < 60)
                game.push_back(h.sound.pitch);
        EXPECT_EQ(game, other == OtherHand::Played ? (std::vector<int> { 48, 50, 52 }) : std::vector<int> {});
        // Whether the left hand sounds or not, its notes are not part of the player's result.
        EXPECT_EQ(session.Result().notes, 2);
        EXPECT_EQ(session.Result().right, 2);
    }

    // A melody copied out of the whole piece into a track of its own is the right hand, the rest the left.
    const LearnSong copied = SongOf({ { 0, 48 }, { 0, 64 }, { 1, 55 }, { 1, 67 }, { 0, 64, 1, 2 }, { 1, 67, 1, 2 } });
    ASSERT_EQ(copied.notes.size(), 4u) << "the copies are one note each";
    EXPECT_TRUE(copied.handsFromTracks);
    for (const LearnNote& note : copied.notes)
        EXPECT_EQ(note.hand, note.pitch == 64 || note.pitch == 67 ? Hand::Right : Hand::Left) << int(note.pitch);

    // One track splits at a note: middle C by default, or where the player puts it.
    LearnSong single = SongOf({ { 0, 55 }, { 0, 60 }, { 1, 64 } });
    EXPECT_FALSE(single.handsFromTracks);
    // The split note itself belongs to the right hand: 55 goes left and 60 right.
    EXPECT_EQ(single.notes[0].hand, Hand::Left);
    EXPECT_EQ(single.notes[1].hand, Hand::Right);
    // Assigning again changes the hands of a song already made. With the split at 62, the 60 moves
    // to the left and 64 stays right.
    AssignHands(single, 62);
    EXPECT_EQ(single.notes[1].hand, Hand::Left);
    EXPECT_EQ(single.notes[2].hand, Hand::Right);
}

TEST(PedalTest, TheSustainPedalHoldsAReleasedKeyUntilItIsLifted)
{
    const LearnSong song = SongOf({ { 4, 60 } });
    PracticeSession session(song, Quiet(PracticeMode::Listen));
    session.SetPedal(true);
    // In Listen mode a press shows as Right although the song's only note is a 60 still two
    // seconds away, so the state here tells a key under a finger from one held by the pedal alone.
    session.Press(64, 80);
    session.Release(64);
    EXPECT_EQ(session.KeyStateOf(64), KeyState::Held);
    session.Press(64, 80);
    EXPECT_EQ(session.KeyStateOf(64), KeyState::Right) << "pressed again under the pedal";
    session.Release(64);
    // Lifting the pedal lets 64 go because its finger has already left it.
    session.SetPedal(false);
    EXPECT_EQ(session.KeyStateOf(64), KeyState::Up);
    session.Press(65, 80);
    session.Release(65);
    EXPECT_EQ(session.KeyStateOf(65), KeyState::Up) << "without the pedal a key lets go";
}

TEST(PedalTest, AStruckKeySoundsUntilItsDamperFallsOnLettingGoOrOnLiftingThePedal)
{
    const LearnSong song = SongOf({ { 4, 60 } });
    PracticeSession session(song, Quiet(PracticeMode::Listen));
    // The sounds of the calls since the last frame, as "note 60" and "damp 60".
    auto soundsOf = [&](const std::function<void()>& calls) {
        // A step of no length starts a new frame without moving the song, so Sounds() then holds
        // just what the calls below made.
        session.Advance(0);
        calls();
        std::vector<std::string> heard;
        // The held flag marks a note struck on a key the player holds; a note without it is
        // labelled as the game's.
        for (const SoundEvent& sound : session.Sounds())
            heard.push_back((sound.kind == SoundKind::Damp ? "damp " : sound.held ? "note " : "game ") + std::to_string(sound.pitch));
        return heard;
    };
    using Heard = std::vector<std::string>;
    EXPECT_EQ(soundsOf([&] { session.Press(60, 100); }), (Heard { "note 60" }));
    EXPECT_EQ(soundsOf([&] { session.Release(60); }), (Heard { "damp 60" })) << "let go with the pedal up";
    // The steps share one session, so their order matters: the pedal stays down and 64 stays
    // pressed after this one, and the next two build on that.
    EXPECT_EQ(soundsOf([&] {
        session.SetPedal(true);
        session.Press(62, 100);
        session.Release(62);
        session.Press(64, 100);
    }),
        (Heard { "note 62", "note 64" }))
        << "under the pedal a key let go sounds on";
    EXPECT_EQ(soundsOf([&] { session.SetPedal(false); }), (Heard { "damp 62" })) << "the pedal lifted; 64 is still held down";
    EXPECT_EQ(soundsOf([&] { session.Release(64); }), (Heard { "damp 64" }));
    EXPECT_EQ(soundsOf([&] { session.Release(64); }), (Heard {})) << "a key already up has nothing to damp";
}

TEST(MetronomeTest, CountsInThenBeatsWithTheBarsAccented)
{
    const LearnSong song = SongOf({ { 0, 60 }, { 7, 62 } });
    PracticeSettings settings = Quiet(PracticeMode::Listen);
    settings.countInBeats = 4;
    settings.metronome = true;
    PracticeSession session(song, settings);
    std::vector<Heard> heard;
    // Two seconds of count-in and two of song end exactly on the second bar. The extra hundredth
    // adds a frame, so that its first click is sure to be heard.
    Step(session, 2 + 4 * BEAT + 0.01, &heard);
    std::vector<SoundKind> clicks;
    for (const Heard& h : heard)
        if (h.sound.kind != SoundKind::Note)
            clicks.push_back(h.sound.kind);
    const SoundKind A = SoundKind::AccentClick, C = SoundKind::Click;
    EXPECT_EQ(clicks, (std::vector<SoundKind> { A, C, C, C, A, C, C, C, A })) << "four to count in, then bar one and bar two's first beat";
    EXPECT_EQ(NotesHeard(heard).front(), 60);
    // The four count-in clicks are sounds 0 to 3, so sound 4 is the first of the song itself, due
    // at 2.0 seconds.
    EXPECT_NEAR(heard[4].realTime, 4 * BEAT, FRAME + 1e-6) << "the song starts after the count-in";
}

TEST(WholeSongTest, ACatalogSongPlayedCorrectlyEndToEndReachesAHundredPercent)
{
    const LearnSong song = MakeLearnSong(Velto::Platform::Midi::MidiFile::Read(std::filesystem::path(PELLORA_SONGS_DIR) / "ode-to-joy.mid"));
    // Guards against a song that loads nearly empty, for which full marks would prove little.
    ASSERT_GT(song.PartNoteCount(), 50u);
    for (const PracticeMode mode : { PracticeMode::PlayAlong, PracticeMode::WaitForMe }) {
        PracticeSession session(song, Quiet(mode));
        Keyboard keys;
        std::vector<int> held;
        double clock = 0;
        // The index moves only in the inner loop. That loop runs at least once each time, since
        // the first note is no distance from its own start.
        for (std::size_t i = 0; i < song.notes.size();) {
            const double start = song.notes[i].start;
            // While waiting, the song stands still at a chord, but each one is played in full
            // before the next step, so the clock kept here stays level with the session in both
            // modes.
            session.Advance(start - clock);
            clock = start;
            // Releases go onto the queue ahead of the new presses, so a pitch repeated in the next
            // chord counts as a fresh press.
            for (const int pitch : held)
                keys.Up(pitch);
            held.clear();
            // Notes starting within CHORD_SECONDS of the first are pressed together, matching how
            // the session groups a chord.
            for (; i < song.notes.size() && song.notes[i].start - start < PracticeSession::CHORD_SECONDS; ++i) {
                keys.Down(song.notes[i].pitch);
                held.push_back(song.notes[i].pitch);
            }
            keys.Deliver(session);
        }
        // Gives the song time to run out after the last chord, which a session needs before it
        // counts as finished.
        Step(session, 3.0);
        ASSERT_TRUE(session.Finished()) << ModeName(mode);
        const PracticeResult result = session.Result();
        EXPECT_EQ(result.notes, static_cast<int>(song.PartNoteCount())) << ModeName(mode);
        EXPECT_DOUBLE_EQ(result.AccuracyPercent(), 100) << ModeName(mode);
        EXPECT_EQ(result.wrongNotes, 0) << ModeName(mode);
    }
}

} // namespace
