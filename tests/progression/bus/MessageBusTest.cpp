// The bus driven through the stepped engine clock: queued delivery and its per-frame budget,
// handler identity, dispatch while the list changes, and failing handlers.

#include "platform/engine/GameObject.h"
#include "progression/bus/MessageBus.h"
#include "tests/support/EngineTest.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Velto::Utils::MessageBus {
namespace {

using Platform::SteppedClock;

// A subscriber that records what it received (with the payload as it was on delivery) and
// can be told to take a while, to throw, or to change the bus from inside its call.
class Recorder final : public Platform::Component {
public:
    void OnMessage(const Message& message)
    {
        received.push_back(message.DataAs<int>() ? *message.DataAs<int>() : -1);
        deliveredOnFrame.push_back(GetEngine().GetTime().frameCount);
        if (clock && busyFor > 0)
            clock->Advance(busyFor);
        if (throwOn >= 0 && received.back() == throwOn)
            throw std::runtime_error("boom");
        if (onCall)
            onCall(message);
    }
    void OnOther(const Message&) { ++otherCalls; }

    std::vector<int> received;
    std::vector<std::int64_t> deliveredOnFrame;
    SteppedClock* clock { nullptr };
    double busyFor { 0 };
    int throwOn { -1 };
    int otherCalls { 0 };
    std::function<void(const Message&)> onCall;
};

class MessageBusTest : public Testing::EngineTest {
protected:
    MessageBus& Bus() { return MessageBus::Instance(); }

    Recorder& AddRecorder(const char* name = "recorder") { return engine->CreateObject(name).AddComponent<Recorder>(); }

    static MessagePtr Numbered(int n) { return std::make_shared<Message>(MessageBusType::LifeChanged, n); }
};

TEST_F(MessageBusTest, MessageAnnouncedInTheFrameTheBusStartsIsDeliveredOnTheNextFrame)
{
    // Start-up initializes the bus from inside a frame and may announce at once.
    struct Starter final : Platform::Component {
        void Start() override
        {
            MessageBus::Instance().Initialize();
            MessageBus::Annouce(std::make_shared<Message>(MessageBusType::LifeChanged, 7));
            startedOnFrame = GetEngine().GetTime().frameCount;
        }
        std::int64_t startedOnFrame { -1 };
    };
    Recorder& recorder = AddRecorder();
    Bus().Subscribe(MessageBusType::LifeChanged, { recorder, &Recorder::OnMessage });
    Starter& starter = engine->CreateObject("starter").AddComponent<Starter>();

    Step();
    ASSERT_GE(starter.startedOnFrame, 0);
    EXPECT_TRUE(recorder.received.empty());
    Step();
    ASSERT_EQ(recorder.received, std::vector<int>({ 7 }));
    EXPECT_EQ(recorder.deliveredOnFrame[0], starter.startedOnFrame + 1);
}

struct BudgetCase {
    double handlerSeconds;
    int expectedPerFrame;
};

class MessageBusBudgetTest : public MessageBusTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(MessageBusBudgetTest, SlowHandlersSpreadTheQueueOverFramesInOrder)
{
    const BudgetCase& param = GetParam();
    Recorder& recorder = AddRecorder();
    recorder.clock = clock.get();
    recorder.busyFor = param.handlerSeconds;
    Bus().Subscribe(MessageBusType::LifeChanged, { recorder, &Recorder::OnMessage });
    Bus().Initialize();
    constexpr int QUEUED = 100;
    for (int i = 0; i < QUEUED; ++i)
        MessageBus::Annouce(Numbered(i));

    std::vector<std::size_t> perFrame;
    for (int frame = 0; frame < 200 && recorder.received.size() < QUEUED; ++frame) {
        const std::size_t before = recorder.received.size();
        Step();
        perFrame.push_back(recorder.received.size() - before);
    }

    ASSERT_EQ(recorder.received.size(), static_cast<std::size_t>(QUEUED));
    for (int i = 0; i < QUEUED; ++i)
        ASSERT_EQ(recorder.received[i], i) << "delivered out of order";
    // Every full frame delivers the same count; only the last one may deliver the rest.
    for (std::size_t f = 0; f + 1 < perFrame.size(); ++f)
        EXPECT_EQ(perFrame[f], static_cast<std::size_t>(param.expectedPerFrame)) << "frame " << f;
    EXPECT_LE(perFrame.back(), static_cast<std::size_t>(param.expectedPerFrame));
}

INSTANTIATE_TEST_SUITE_P(Budget, MessageBusBudgetTest,
    ::testing::Values(BudgetCase { 0.001, 17 }, // 17 ms of work fits a 16.7 ms budget tested before each message
        BudgetCase { 0.020, 1 },                // one message always goes out, even when it overruns
        BudgetCase { 0.0, 100 }));              // free handlers drain the whole queue at once

TEST_F(MessageBusTest, MessageAnnouncedByAHandlerGoesOutInTheSameFrameWhileBudgetLasts)
{
    Recorder& recorder = AddRecorder();
    recorder.onCall = [](const Message& message) {
        if (*message.DataAs<int>() == 1)
            MessageBus::Annouce(std::make_shared<Message>(MessageBusType::LifeChanged, 2));
    };
    Bus().Subscribe(MessageBusType::LifeChanged, { recorder, &Recorder::OnMessage });
    Bus().Initialize();
    MessageBus::Annouce(Numbered(1));

    Step();
    EXPECT_EQ(recorder.received, std::vector<int>({ 1, 2 }));
    EXPECT_EQ(recorder.deliveredOnFrame[0], recorder.deliveredOnFrame[1]);
}

TEST_F(MessageBusTest, HandlerIdentityIsOwnerAndCallback)
{
    Recorder& a = AddRecorder("a");
    Recorder& b = AddRecorder("b");
    const MessageHandler aMessage { a, &Recorder::OnMessage };

    Bus().Unsubscribe(MessageBusType::DiamondChanged, aMessage); // never subscribed: nothing happens
    Bus().Subscribe(MessageBusType::LifeChanged, aMessage);
    Bus().Subscribe(MessageBusType::LifeChanged, aMessage);
    Bus().Subscribe(MessageBusType::LifeChanged, { b, &Recorder::OnMessage });
    Bus().Subscribe(MessageBusType::LifeChanged, { a, &Recorder::OnOther });
    Bus().DispatchMessage(Message(MessageBusType::LifeChanged, 1));
    EXPECT_EQ(a.received.size(), 2u) << "a handler subscribed twice runs twice";

    // Neither another owner's same method nor the same owner's other method is "equal".
    Bus().Unsubscribe(MessageBusType::LifeChanged, aMessage);
    Bus().DispatchMessage(Message(MessageBusType::LifeChanged, 2));
    EXPECT_EQ(a.received, std::vector<int>({ 1, 1, 2 }));
    EXPECT_EQ(b.received, std::vector<int>({ 1, 2 }));
    EXPECT_EQ(a.otherCalls, 2);
    EXPECT_EQ(Bus().SubscriberCount(MessageBusType::LifeChanged), 3u);
}

TEST_F(MessageBusTest, DispatchFollowsTheListAsHandlersChangeIt)
{
    Recorder& quitter = AddRecorder("quitter");
    Recorder& skipped = AddRecorder("skipped");
    Recorder& late = AddRecorder("late");
    quitter.onCall = [&](const Message&) {
        Bus().Unsubscribe(MessageBusType::LifeChanged, { quitter, &Recorder::OnMessage });
        Bus().Subscribe(MessageBusType::LifeChanged, { late, &Recorder::OnMessage });
    };
    Bus().Subscribe(MessageBusType::LifeChanged, { quitter, &Recorder::OnMessage });
    Bus().Subscribe(MessageBusType::LifeChanged, { skipped, &Recorder::OnMessage });

    Bus().DispatchMessage(Message(MessageBusType::LifeChanged, 1));
    // The entry that moved into the quitter's place is passed over for this one message;
    // the handler added during the walk is reached by it.
    EXPECT_TRUE(skipped.received.empty());
    EXPECT_EQ(late.received, std::vector<int>({ 1 }));

    Bus().DispatchMessage(Message(MessageBusType::LifeChanged, 2));
    EXPECT_EQ(quitter.received, std::vector<int>({ 1 }));
    EXPECT_EQ(skipped.received, std::vector<int>({ 2 }));
}

TEST_F(MessageBusTest, ReusedMessageQueuedTwiceCarriesTheLatestPayloadBothTimes)
{
    Recorder& recorder = AddRecorder();
    Bus().Subscribe(MessageBusType::TimeLifeCountDown, { recorder, &Recorder::OnMessage });
    Bus().Initialize();
    auto countdown = std::make_shared<Message>(MessageBusType::TimeLifeCountDown);
    countdown->data = 120;
    MessageBus::Annouce(countdown);
    countdown->data = 119;
    MessageBus::Annouce(countdown);

    Step();
    EXPECT_EQ(recorder.received, std::vector<int>({ 119, 119 }));
}

TEST_F(MessageBusTest, FailingHandlerIsLoggedAndDeliveryGoesOn)
{
    Recorder& failing = AddRecorder("failing");
    Recorder& next = AddRecorder("next");
    failing.throwOn = 1;
    Bus().Subscribe(MessageBusType::LifeChanged, { failing, &Recorder::OnMessage });
    Bus().Subscribe(MessageBusType::LifeChanged, { next, &Recorder::OnMessage });
    Bus().Initialize();
    MessageBus::Annouce(Numbered(1));
    MessageBus::Annouce(Numbered(2));

    Step();
    EXPECT_EQ(next.received, std::vector<int>({ 1, 2 }));
    EXPECT_EQ(failing.received, std::vector<int>({ 1, 2 }));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "A handler of message 13 failed and was skipped: boom"));

    // The draining routine survived: later frames still deliver.
    MessageBus::Annouce(Numbered(3));
    Step();
    EXPECT_EQ(next.received.back(), 3);
}

TEST_F(MessageBusTest, DestroyedSubscriberIsSkippedAndImmediateDeliveryWorksBeforeInitialize)
{
    Recorder& gone = AddRecorder("gone");
    Recorder& kept = AddRecorder("kept");
    Bus().Subscribe(MessageBusType::DiamondChanged, { gone, &Recorder::OnMessage });
    Bus().Subscribe(MessageBusType::DiamondChanged, { kept, &Recorder::OnMessage });
    engine->Destroy(gone.GetGameObject());
    Step(); // the object is destroyed at the end of the frame; it never unsubscribed

    MessageBus::AnnouceHighPriorityMessage(std::make_shared<Message>(MessageBusType::DiamondChanged, 5));
    EXPECT_EQ(kept.received, std::vector<int>({ 5 }));
    // A kind nobody listens to is consumed without effect.
    MessageBus::AnnouceHighPriorityMessage(std::make_shared<Message>(MessageBusType::XPChanged));

    // Queued messages wait for Initialize and then go out on the next frame.
    MessageBus::Annouce(std::make_shared<Message>(MessageBusType::DiamondChanged, 6));
    Step(3);
    EXPECT_EQ(kept.received, std::vector<int>({ 5 }));
    Bus().Initialize();
    Step();
    EXPECT_EQ(kept.received, std::vector<int>({ 5, 6 }));
}

} // namespace
} // namespace Velto::Utils::MessageBus
