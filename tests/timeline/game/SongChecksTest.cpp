// Songs that cannot be played are refused when they are started, with the song list left open,
// instead of failing half way through play.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "timeline/game/Note.h"
#include "tests/timeline/game/TimelineFixture.h"

namespace Velto::Testing {
namespace {

class SongChecksTest : public TimelineTest {};

TEST_F(SongChecksTest, ASongThatCannotBePlayedIsRefusedWithItsReasonAndTheSongListStaysOpen)
{
    // Sets timeline and ui, which are null until then.
    BuildScene();
    // The header announces six bytes of data but only one follows, so the file ends inside it.
    WriteMidi("damaged", { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0 });
    SmfBuilder silent(TICKS_PER_QUARTER);
    // A well-formed file with a tempo and no notes, so it gets past reading and fails only for
    // having nothing to play.
    silent.AddTrack().Tempo(0, 500000);
    WriteMidi("silent", silent.Build());
    const Music good = Song({ { 0.5, 60 } });
    // Each row spoils either the recording or the MIDI file and keeps the other good, so the
    // reason can have one source.
    const struct {
        const char* name;
        std::string recording;
        std::string midi;
        const char* reason;
    } cases[] = {
        { "no recording", "Music/none", good.midiFileName, "is missing or empty" },
        { "a recording of length 0", "Music/empty", good.midiFileName, "is missing or empty" },
        { "no local MIDI file", RECORDING, "absent", "cannot be read" },
        { "a damaged MIDI file", RECORDING, "damaged", "cannot be read" },
        { "no notes", RECORDING, "silent", "has no notes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows expect the same reason, so an entry left from the row before would satisfy the
        // check.
        log.Clear();
        // Hidden first, so finding the list active afterwards shows that the refusal opened it.
        ui->songUI->SetActive(false);
        Music music = good;
        music.music = c.recording;
        music.midiFileName = c.midi;
        EXPECT_FALSE(timeline->PlayTrack(music));
        EXPECT_FALSE(timeline->IsPlaying());
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.reason));
        EXPECT_TRUE(ui->songUI->ActiveSelf());
        EXPECT_NE(ui->songMessage->text.find(c.reason), std::string::npos);
        Step(); // and nothing fails on the next frame
    }
    // The same player still accepts a good song after five refusals.
    EXPECT_TRUE(timeline->PlayTrack(good));
}

TEST_F(SongChecksTest, ATrackPlayerWithoutANotePoolRefusesTheSong)
{
    // Without BuildScene the configuration must be installed here.
    GameConfig::Install(config);
    Platform::GameObject& object = engine->CreateObject("Timeline");
    Ovo::Timeline& player = object.AddComponent<Ovo::Timeline>();
    Platform::GameObject& target = engine->CreateObject("Target");
    // A target and a line are supplied, and the song is playable, which leaves the pool as the
    // thing lacking.
    player.notes.push_back(&target.AddComponent<Ovo::Note>());
    player.timeLines.push_back({ &target, &target });
    EXPECT_FALSE(player.PlayTrack(Song({ { 0.5, 60 } })));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no \"NoteTransition\" entry"));
}

} // namespace
} // namespace Velto::Testing
