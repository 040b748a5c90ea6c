// The --play mode's command line: its arguments are taken out and the host's left in place;
// arguments that cannot be understood give a message.

#include "app/pellora/PlayMode.h"

#include <gtest/gtest.h>

using Velto::Pellora::PlayModeOptions;
using Velto::Pellora::TakePlayModeArguments;

namespace {

TEST(PlayModeTest, TakesItsArgumentsAndLeavesTheHostsOwn)
{
    std::vector<std::string> arguments { "--headless", "--play", "songs/a.mid", "--listen", "--tick-per-tile", "120", "--frames", "5" };
    const PlayModeOptions options = TakePlayModeArguments(arguments);
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_TRUE(options.requested);
    EXPECT_EQ(options.file, "songs/a.mid");
    EXPECT_TRUE(options.listen);
    EXPECT_EQ(options.tickPerTile, 120);
    EXPECT_EQ(arguments, (std::vector<std::string> { "--headless", "--frames", "5" }));

    std::vector<std::string> none { "--headless" };
    EXPECT_FALSE(TakePlayModeArguments(none).requested);
    EXPECT_EQ(none, (std::vector<std::string> { "--headless" }));
}

TEST(PlayModeTest, ArgumentsThatCannotBeUnderstoodGiveAMessage)
{
    for (std::vector<std::string> arguments : { std::vector<std::string> { "--play" }, { "--play", "a.mid", "--tick-per-tile" },
             { "--play", "a.mid", "--tick-per-tile", "12x" }, { "--play", "a.mid", "--tick-per-tile", "0" }, { "--listen" },
             { "--tick-per-tile", "96" } }) {
        const PlayModeOptions options = TakePlayModeArguments(arguments);
        EXPECT_FALSE(options.error.empty()) << arguments.size() << " arguments";
    }
}

TEST(PlayModeTest, AMidiFileAloneOnTheCommandLineIsPlayedAsWithPlay)
{
    // The menu entry and file managers start the game as `pellora FILE`.
    std::vector<std::string> arguments { "--headless", "/music/Tune.MIDI", "--track", "0" };
    const PlayModeOptions options = TakePlayModeArguments(arguments);
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_TRUE(options.requested);
    EXPECT_EQ(options.file, "/music/Tune.MIDI");
    EXPECT_EQ(options.melodyTrack, 0);
    EXPECT_EQ(arguments, (std::vector<std::string> { "--headless" }));

    std::vector<std::string> other { "notes.txt" };
    EXPECT_FALSE(TakePlayModeArguments(other).requested);
    EXPECT_EQ(other, (std::vector<std::string> { "notes.txt" })) << "left for the host, which refuses it";
}

} // namespace
