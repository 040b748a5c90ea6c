// Null-safe calls, delayed calls on a component's routines, and the collection helpers.

#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/Helpers.h"

#include <functional>
#include <string>
#include <vector>

namespace Ovo {
namespace {

using Velto::Platform::Component;
using Velto::Platform::Routine;

// An empty component, there only to give the delayed calls and routines below an owner whose game
// object a test can switch off.
struct Host final : Component {};

class HelpersTest : public Testing::FrameworkTest {};

TEST_F(HelpersTest, CallbacksRunOnlyWhenSetWithTheirValues)
{
    // Both are std::function objects without a target. Calling one directly would throw
    // std::bad_function_call and fail the test, so getting past the calls below is itself the
    // check.
    std::function<void()> none;
    std::function<void(int, float, std::string, bool)> noneWithValues;
    Helpers::Callback(none);
    Helpers::CallbackWithValue(noneWithValues, 1, 2.0f, std::string("x"), true);
    Delegate::InvokeSafe(nullptr);

    std::string seen;
    Helpers::Callback([&] { seen += "called;"; });
    Helpers::CallbackWithValue(
        [&](int a, float b, const std::string& c, bool d) {
            // The float is cast to int because std::to_string would give "2.000000" for it.
            // Together with the plain callback before it, the text becomes "called;1,2,three,yes".
            seen += std::to_string(a) + "," + std::to_string(static_cast<int>(b)) + "," + c + "," + (d ? "yes" : "no");
        },
        1, 2.0f, std::string("three"), true);
    EXPECT_EQ(seen, "called;1,2,three,yes");
}

TEST_F(HelpersTest, AsyncCallsBackAfterItsDelayInGameTimeOnlyWhileItsComponentLives)
{
    Host& host = engine->CreateObject("host").AddComponent<Host>();
    Host& doomed = engine->CreateObject("doomed").AddComponent<Host>();
    int fired = 0;
    int lost = 0;
    Delegate::Async(host, 0.5f, [&] { ++fired; });
    Delegate::Async(doomed, 0.5f, [&] { ++lost; });
    // Both delays are equal, so the switched-off object is the only thing that can make the two
    // counters differ: fired must reach 1 while lost stays 0 to the end.
    doomed.GetGameObject().SetActive(false);

    // These 20 steps must use up less than the half second, and the 60 steps at time scale 0 must
    // add nothing to it, however many frames pass.
    Step(20);
    engine->SetTimeScale(0);
    Step(60);
    EXPECT_EQ(fired, 0) << "a stopped game clock holds it";
    engine->SetTimeScale(1);
    // Only the rest of the delay is left to run, so 30 steps at most have to be enough. The 60
    // steps after it show that the call is made once and not repeated.
    EXPECT_TRUE(StepUntil([&] { return fired == 1; }, 30));
    Step(60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(lost, 0);
}

TEST_F(HelpersTest, AsyncWithoutAnActionWarnsWhenItsDelayIsOver)
{
    Host& host = engine->CreateObject("host").AddComponent<Host>();
    Delegate::Async(host, 0.1f, nullptr);
    // Three steps stay short of the 0.1 seconds and the ten after them go past it. The warning is
    // thus tied to the end of the delay and not to the call of Async.
    Step(3);
    EXPECT_FALSE(log.Contains("no action was given"));
    Step(10);
    EXPECT_TRUE(log.Contains(Velto::Platform::LogLevel::Warning, "Delegate.Async: the delay is over but no action was given"));
    // The missing action has to be noticed before it is called; calling it would raise an
    // exception and leave an error in the log.
    EXPECT_FALSE(log.Contains(Velto::Platform::LogLevel::Error, "Exception"));
}

TEST_F(HelpersTest, AnInvokedRoutineRunsOnAfterTheObjectThatStartedItIsParked)
{
    Host& player = engine->CreateObject("player").AddComponent<Host>();
    Host& note = engine->CreateObject("note").AddComponent<Host>();
    int steps = 0;
    // The counter is a parameter and not a capture. A coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object; the reference still needs steps to outlive
    // the routine.
    auto fade = [](int& counter) -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++counter;
            co_await Velto::Platform::NextFrame {};
        }
    };
    Corountine::Invoke(fade(steps), player);
    // The routine was handed to player, so switching off note must not end it. The counter rises
    // once before each wait, and five steps leave room for all three.
    note.GetGameObject().SetActive(false);
    Step(5);
    EXPECT_EQ(steps, 3);
}

TEST_F(HelpersTest, ForEachVisitsFromTheLastElementAndClearFillsEveryOne)
{
    std::vector<std::string> letters { "a", "b", "c" };
    std::string order;
    Array::forEach(letters, [&](const std::string& letter) { order += letter; });
    EXPECT_EQ(order, "cba");
    order.clear();
    // The index is the element's position in the vector, not the number of the visit: "c" is
    // visited first and comes with 2.
    Array::forEach(letters, [&](const std::string& letter, int index) { order += letter + std::to_string(index); });
    EXPECT_EQ(order, "c2b1a0");

    std::vector<int> numbers { 1, 2, 3 };
    // Comparing addresses shows that the vector is filled in place and returned by reference, with
    // its size of three kept.
    EXPECT_EQ(&Array::clear(numbers, 7), &numbers);
    EXPECT_EQ(numbers, (std::vector<int> { 7, 7, 7 }));
}

TEST_F(HelpersTest, NullPtrTellsNullAndEmptyAndAlwaysRunsItsAction)
{
    const int value = 1;
    const std::vector<int> empty;
    const std::vector<int> full { 1 };
    // The cast gives the null a pointee type, which a bare nullptr lacks. For a vector pointer,
    // null and empty both count as true.
    EXPECT_TRUE(Bool::nullPtr(static_cast<const int*>(nullptr)));
    EXPECT_FALSE(Bool::nullPtr(&value));
    EXPECT_TRUE(Bool::nullPtr(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Bool::nullPtr(&empty));
    EXPECT_FALSE(Bool::nullPtr(&full));

    int ran = 0;
    // The action runs although the result is false; it is no callback for the null case only.
    EXPECT_FALSE(Bool::nullPtr(&value, std::function<void()>([&] { ++ran; })));
    // Keeping each value passed, and not just a flag, checks both that the action ran once and
    // that it was given the result.
    std::vector<bool> told;
    EXPECT_TRUE(Bool::nullPtr(&empty, std::function<void(bool)>([&](bool result) { told.push_back(result); })));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(told, std::vector<bool> { true });
}

} // namespace
} // namespace Ovo
