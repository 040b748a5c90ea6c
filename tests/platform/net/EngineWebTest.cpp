/*
 * Runs a routine on an engine component that requests a file address and suspends until the
 * request is done, while the stepped frames drive the transfer.
 */
#include "platform/engine/GameObject.h"
#include "platform/net/EngineWeb.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineTest.h"

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {
class Downloader : public Component {};
} // namespace

TEST_F(EngineTest, ARoutineWaitsForARequestPolledByTheFrameLoop)
{
    const auto file = data / "song.mid";
    ASSERT_TRUE(WriteFileAtomically(file, std::string("MThd-not-really")));
    auto& owner = engine->CreateObject("downloader").AddComponent<Downloader>();
    std::string body;
    std::int64_t doneFrame = -1;
    // The routine reads its captures through this lambda object after it resumes, so the lambda
    // and the locals it refers to must outlive the last step.
    auto download = [&]() -> Routine {
        auto request = Web(*engine).Get("file://" + file.string());
        co_await WaitForRequest { request };
        body = request->Text();
        doneFrame = engine->GetTime().frameCount;
    };
    owner.StartRoutine(download());
    EXPECT_EQ(doneFrame, -1) << "nothing completes inside the call that starts it";
    ASSERT_TRUE(StepUntil([&] { return doneFrame >= 0; }, 600));
    EXPECT_EQ(body, "MThd-not-really");
}
