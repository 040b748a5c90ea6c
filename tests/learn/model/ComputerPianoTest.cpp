// The computer keyboard as a piano: which note each key plays, the octave keys, and releases
// that end the note their press began.

#include "learn/model/ComputerPiano.h"

#include <gtest/gtest.h>

using namespace Velto::Learn;

namespace {

// The table climbs one semitone per entry, from A on 60 to P on 75, so a key mapped twice or
// skipped shows up as a wrong note.
TEST(ComputerPianoTest, HomeRowIsWhiteKeysRowAboveIsBlackKeys)
{
    struct Case {
        const char* key;
        int note;
    };
    ComputerPiano piano;
    for (const Case c : { Case { "A", 60 }, Case { "W", 61 }, Case { "S", 62 }, Case { "E", 63 }, Case { "D", 64 }, Case { "F", 65 },
             Case { "T", 66 }, Case { "G", 67 }, Case { "Y", 68 }, Case { "H", 69 }, Case { "U", 70 }, Case { "J", 71 }, Case { "K", 72 },
             Case { "O", 73 }, Case { "L", 74 }, Case { "P", 75 } }) {
        const auto event = piano.Translate(c.key, true);
        ASSERT_TRUE(event) << c.key;
        EXPECT_EQ(event->note, c.note) << c.key;
        EXPECT_TRUE(event->on);
        EXPECT_GT(event->velocity, 0);
    }
    EXPECT_FALSE(piano.Translate("R", true)) << "no black key between E and F";
    EXPECT_FALSE(piano.Translate("Space", true));
    EXPECT_FALSE(piano.Translate("Q", true));
}

TEST(ComputerPianoTest, ZAndXMoveAnOctaveWithinTheKeyboardAndAReleaseEndsItsOwnNote)
{
    ComputerPiano piano;
    EXPECT_FALSE(piano.Translate("Z", true)) << "the octave keys play nothing";
    // Z has moved the base from 60 down to 48. A stays down from here while the octave changes.
    EXPECT_EQ(piano.Translate("A", true)->note, 48);
    piano.Translate("X", true);
    piano.Translate("X", true);
    // Two presses of X have put the base at 72, but the release must still say 48. A release
    // worked out from the current base would leave 48 sounding.
    const auto release = piano.Translate("A", false);
    ASSERT_TRUE(release);
    EXPECT_FALSE(release->on);
    EXPECT_EQ(release->note, 48) << "the note the press began, though the octave moved";
    EXPECT_EQ(piano.Translate("A", true)->note, 72);

    for (int i = 0; i < 10; ++i)
        piano.Translate("X", true);
    // Presses beyond the top octave are ignored, so the base stops at its limit.
    EXPECT_EQ(piano.BaseNote(), ComputerPiano::HIGHEST_BASE_NOTE);
    // P lies fifteen semitones above the base, so the highest base has to leave room for it under
    // 127, the top MIDI note.
    EXPECT_LE(piano.Translate("P", true)->note, 127);
    for (int i = 0; i < 10; ++i)
        piano.Translate("Z", true);
    // A was last pressed at 72 and not released since; a new press takes the base of the moment
    // all the same.
    EXPECT_EQ(piano.Translate("A", true)->note, ComputerPiano::LOWEST_BASE_NOTE);
    // Offset and key name are inverses, so a key found from its offset is the key that plays it.
    EXPECT_EQ(ComputerPiano::KeyFor(ComputerPiano::OffsetOf("Y")), "Y");
}

} // namespace

// The keys start on the octave that holds most of the part, so a melody high on the piano is
// under the fingers at once.
TEST(ComputerPianoTest, TheKeysStartOnTheOctaveThatHoldsMostOfThePart)
{
    struct Case {
        const char* name;
        std::vector<int> pitches;
        int base;
    } cases[] = {
        { "a melody from F#5 to A5", { 78, 79, 81, 81, 79, 78, 76, 74 }, 72 },
        { "a left hand around D3", { 50, 52, 55, 57 }, 48 },
        { "both hands, most notes high", { 50, 76, 78, 79, 81 }, 72 },
        { "no notes", {}, ComputerPiano::DEFAULT_BASE_NOTE },
        { "below the lowest octave", { 10, 12 }, ComputerPiano::LOWEST_BASE_NOTE },
    };
    // The first melody lies between 74 and 81, inside the octave from 72. In the mixed case one
    // low note is outvoted by four high ones. An empty part falls back to the default, and one
    // that is too low is held at the lowest base.
    for (const Case& c : cases)
        EXPECT_EQ(ComputerPiano::BaseFor(c.pitches), c.base) << c.name;

    ComputerPiano piano;
    piano.SetBaseNote(72);
    EXPECT_EQ(piano.Translate("A", true)->note, 72);
    // Setting the base directly is held to the same limit as the octave keys.
    piano.SetBaseNote(200);
    EXPECT_EQ(piano.BaseNote(), ComputerPiano::HIGHEST_BASE_NOTE);
}
