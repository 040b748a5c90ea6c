#include "progression/LivesManager.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "progression/bus/MessageBus.h"
#include "progression/ProfileHelper.h"
#include "platform/scenestack/SceneStack.h"
#include "progression/SceneManager.h"
#include "progression/TimeHelper.h"

#include <cmath>

namespace Velto::Utils {

using MessageBus::MessageBusType;
using Pellora::ProfileHelper;

LivesManager::LivesManager() : timeCountDownMessage(std::make_shared<Message>(MessageBusType::TimeLifeCountDown)) {}

LivesManager& LivesManager::Instance() { return Platform::Singleton<LivesManager>::Instance(); }

std::int32_t LivesManager::CurrentLife() const { return ProfileHelper::Instance().CurrentLife(); }

std::int32_t LivesManager::MaxLife() const { return ProfileHelper::Instance().MaxLife(); }

void LivesManager::Initialize()
{
    if (!timingInstance) {
        timingInstance = &GetGameObject().AddComponent<Platform::RoutineScheduler>();
        timingInstance->SetSlowUpdateInterval(1.0);
    }
    SetupCountdown();
    MessageBus::MessageBus::Instance().Subscribe(MessageBusType::LifeChanged, { *this, &LivesManager::OnUserLifeChanged });
}

int LivesManager::SecondsPerLife() const
{
    Pellora::GameConfigModel& config = Pellora::GameManager::Instance().GameConfigs();
    if (config.secondsPerLife < 1)
        config.secondsPerLife = DEFAULT_SECONDS_PER_LIFE;
    return config.secondsPerLife;
}

void LivesManager::SetupCountdown()
{
    isCountingDown = false;
    secondsRemaining = 0;
    tick.Stop();
    const int period = SecondsPerLife();
    ProfileHelper& profile = ProfileHelper::Instance();

    const double started = profile.LastLifeCountdownUnixTimeStamp();
    // A start in the future (the clock was set back) credits nothing.
    double elapsed = std::fmax(TimeHelper::UtcNowUnixTimeStamp() - started, 0.0);
    if (elapsed > 0) {
        const float due = std::floor(static_cast<float>(elapsed) / static_cast<float>(period));
        if (due >= 1) {
            const std::int32_t life = profile.CurrentLife();
            const std::int32_t cap = profile.MaxLife();
            // Compared in double: a start long ago makes `due` far larger than any int.
            if (static_cast<double>(life) + due > static_cast<double>(cap)) {
                // Lives end at the cap (or stay above it), so no countdown follows and the
                // next spent life starts a full one.
                if (life < cap)
                    profile.SetCurrentLife(cap);
            } else {
                profile.SetCurrentLife(life + static_cast<std::int32_t>(due));
                elapsed -= static_cast<double>(due) * period;
                // The credited lives are used up from the countdown's start, so a restart
                // before the next full countdown does not credit them a second time.
                profile.SetLastLifeCountdownUnixTimeStamp(started + static_cast<double>(due) * period);
            }
        }
    }
    if (profile.CurrentLife() < profile.MaxLife())
        StartCountDown(period - static_cast<std::int32_t>(elapsed));
}

void LivesManager::StartCountDown(std::int32_t totalSeconds)
{
    const int period = SecondsPerLife();
    secondsRemaining = totalSeconds;
    isCountingDown = true;
    if (totalSeconds == period)
        ProfileHelper::Instance().SetLastLifeCountdownUnixTimeStamp(TimeHelper::UtcNowUnixTimeStamp());
    // One countdown at a time: a second routine would count every second twice.
    tick.Stop();
    if (timingInstance)
        tick = timingInstance->Run(CountDownTick(), Platform::SchedulerPhase::SlowUpdate);
}

void LivesManager::OnUserLifeChanged(const Message&)
{
    if (CurrentLife() < MaxLife() && !isCountingDown)
        StartCountDown(SecondsPerLife());
}

bool LivesManager::IncreaseLife(std::int32_t value, bool /*limitbreak*/)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.SetCurrentLife(profile.CurrentLife() + value);
    return true;
}

void LivesManager::SetLife(std::int32_t value) { ProfileHelper::Instance().SetCurrentLife(value); }

void LivesManager::SuggestRechargeLives()
{
    Platform::Log::Info("No life left to play a song: offering lives for diamonds");
    Pellora::SceneManager& navigation = Pellora::SceneManager::Instance();
    // A second tap while the offer is up does not stack another one over it.
    if (navigation.Kit().TopSceneName() != Pellora::GetName(Pellora::Scenes::LivesPopup))
        navigation.OpenPopup(Pellora::Scenes::LivesPopup);
}

Platform::Routine LivesManager::CountDownTick()
{
    // The first step runs at once, so a full countdown announces secondsPerLife - 1 first.
    while (isCountingDown) {
        --secondsRemaining;
        timeCountDownMessage->data = secondsRemaining;
        if (secondsRemaining <= 0) {
            isCountingDown = false;
            secondsRemaining = 0;
            timeCountDownMessage->data = secondsRemaining;
            // Its LifeChanged starts the next full countdown while below the cap.
            IncreaseLife(1);
        }
        MessageBus::MessageBus::Annouce(timeCountDownMessage);
        co_await Platform::NextFrame {};
    }
}

} // namespace Velto::Utils
