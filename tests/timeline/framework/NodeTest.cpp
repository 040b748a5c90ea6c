// The event hub: subscription order, emits without subscribers, the current hub, and a map that
// dies with the hub's enabling.

#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/Node.h"

#include <string>
#include <vector>

namespace Ovo {
namespace {

// The hub passes itself to Node as the template argument, and the tests reach On, Emit and
// instance through its own name.
struct Hub final : Node<Hub> {};

class NodeTest : public Testing::FrameworkTest {};

TEST_F(NodeTest, EmitRunsTheKeysCallbacksInOrderOnceForEachSubscription)
{
    engine->CreateObject("hub").AddComponent<Hub>();
    std::vector<std::string> calls;
    Hub::Emit("Nobody");
    Hub::On("Hit", [&] { calls.push_back("first"); });
    // An empty callback must not break the emit below: "first" is followed directly by the two
    // "twice" entries.
    Hub::On("Hit", nullptr);
    auto twice = [&] { calls.push_back("twice"); };
    Hub::On("Hit", twice);
    Hub::On("Hit", twice);
    Hub::On({ "Miss", "Hit" }, [&] { calls.push_back("both"); });
    // The same subscription with its arguments swapped. It comes after "both" for "Miss" and
    // leaves "Hit" alone.
    Hub::On([&] { calls.push_back("reversed"); }, { "Miss" });

    Hub::Emit("Hit");
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "twice", "twice", "both" }));
    calls.clear();
    Hub::Emit("Miss");
    EXPECT_EQ(calls, (std::vector<std::string> { "both", "reversed" }));
    // The two are "Hit" and "Miss"; the early emit of "Nobody" left no entry behind.
    EXPECT_EQ(Hub::instance()->events.size(), 2u) << "an emit of an unknown key adds nothing";
}

TEST_F(NodeTest, TheOperationsActOnTheCurrentHubWhoseMapIsClearedWhenItIsDisabled)
{
    // No hub has been created yet, so there is nothing to subscribe to and the call throws.
    EXPECT_THROW(Hub::On("Hit", [] {}), NullReferenceError);
    Hub& first = engine->CreateObject("hub").AddComponent<Hub>();
    int hits = 0;
    Hub::On("Hit", [&] { ++hits; });
    // Creating a second hub makes it the current one. The first keeps its subscriber, but the
    // static calls no longer reach it.
    Hub& second = engine->CreateObject("hub 2").AddComponent<Hub>();
    Hub::Emit("Hit");
    EXPECT_EQ(hits, 0) << "the newer hub has no subscribers";
    EXPECT_EQ(first.events.size(), 1u);

    Hub::On("Hit", [&] { ++hits; });
    // The callback just added would raise hits if it were still there, so the zero below shows
    // that disabling dropped it.
    second.GetGameObject().SetActive(false);
    EXPECT_TRUE(second.events.empty());
    Hub::Emit("Hit");
    EXPECT_EQ(hits, 0);
}

TEST_F(NodeTest, TheGamesHubListensToUpdateOnceItRuns)
{
    NPM& hub = engine->CreateObject("NPM").AddComponent<NPM>();
    EXPECT_FALSE(hub.events.contains("Update"));
    // The hub's own subscription is missing right after AddComponent and is there after one step.
    Step();
    ASSERT_TRUE(hub.events.contains("Update"));
    EXPECT_EQ(hub.events["Update"].size(), 1u);
    // There is no expectation on the result: the emit only has to run the hub's own callback
    // without an exception.
    NPM::Emit("Update");
}

} // namespace
} // namespace Ovo
