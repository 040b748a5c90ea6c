#pragma once
// Owns the recharge rule of lives: while the player has fewer lives than the cap, a countdown
// of secondsPerLife seconds runs and adds one life when it ends, and lives that fell due while
// the app was closed are credited at the next start. The life count itself lives in the
// profile (ProfileHelper). A process-wide single instance (Singleton<LivesManager>); its
// countdown ticks once a second in the slow-update phase of its own scheduler.

#include "platform/engine/Component.h"
#include "platform/engine/RoutineScheduler.h"
#include "progression/bus/Message.h"

#include <cstdint>
#include <memory>

namespace Velto::Utils {

class LivesManager final : public Platform::Component {
public:
    using Message = MessageBus::Message;

    // Used when the configuration gives no recharge time (or one below a second).
    static constexpr int DEFAULT_SECONDS_PER_LIFE = 300;

    LivesManager();
    static LivesManager& Instance();

    std::int32_t CurrentLife() const;
    std::int32_t MaxLife() const;

    // Start-up calls it once the profile is loaded: credits lives, resumes the countdown and
    // starts listening to life changes.
    void Initialize();
    void SetupCountdown();
    // A countdown of `totalSeconds`; a full one (secondsPerLife) also stores now as its start.
    void StartCountDown(std::int32_t totalSeconds);

    // No cap is applied: the count may go above the cap, or below 0 with a negative value.
    bool IncreaseLife(std::int32_t value, bool limitbreak = false);
    bool ReduceLife() { return IncreaseLife(-1); }
    bool AddLife() { return IncreaseLife(1); }
    void SetLife(std::int32_t value);
    bool CanPlaySong() const { return CurrentLife() > 0; }
    // Offers lives for diamonds when the player has none left.
    void SuggestRechargeLives();

    bool IsCountingDown() const { return isCountingDown; }
    std::int32_t SecondsRemaining() const { return secondsRemaining; }

    const char* TypeName() const override { return "LivesManager"; }

private:
    void OnUserLifeChanged(const Message& message);
    // secondsPerLife of the configuration, replaced there by the default when below 1.
    int SecondsPerLife() const;
    Platform::Routine CountDownTick();

    // Attached to this manager's own object, so it lives exactly as long as the manager.
    Platform::RoutineScheduler* timingInstance { nullptr };
    Platform::RoutineHandle tick;
    bool isCountingDown { false };
    std::int32_t secondsRemaining { 0 };
    // Reused for every tick: its data is the latest seconds left.
    std::shared_ptr<Message> timeCountDownMessage;
};

} // namespace Velto::Utils
