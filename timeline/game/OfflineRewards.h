#pragma once
// The reward for the time the app was closed. When the component first runs it compares the
// local clock with the moment kept in the offline record ((Data).qv): more than
// minimumOfflineMinutes away shows the panel with the minutes (at most maximumOfflineHours
// hours); the first start ever only writes the moment. The claim raises onOfflineRewardClaim
// with the minutes and starts counting again; what a claim gives is decided by whoever handles
// the event (the app pays the tile game's diamonds).
//
// The minutes are the true calendar difference of the two local times: the record keeps the
// six fields of Ovo::DateTime as they always were, but its 30-day months would count the 28th
// of February to the 1st of March as 3 days. A clock set back before the kept moment gives no
// reward and moves nothing.

#include "platform/engine/Component.h"
#include "timeline/framework/DateTime.h"
#include "timeline/framework/Serializable.h"
#include "timeline/framework/StringExtensions.h"

#include <functional>
#include <optional>
#include <vector>

namespace Velto::Platform {
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Ovo {

// Minutes from one local time to another over the real calendar (negative when `to` is
// earlier); nullopt when either is not a real date.
std::optional<double> CalendarMinutesBetween(const DateTime& from, const DateTime& to);
// The engine's calendar time as the device's local clock shows it.
DateTime LocalNow();

} // namespace Ovo

class OfflineRewards final : public Velto::Platform::Component {
public:
    struct Data : Ovo::Serializable<Data> {
        Ovo::DateTime lastOfflineTime;
        OVO_FIELDS(lastOfflineTime)
    };
    using ClaimHandler = std::function<void(double minutes)>;

    Velto::Platform::GameObject* offlineRewardUI { nullptr };
    Velto::Platform::Label* rewardAmountDisplayer { nullptr };
    std::vector<Ovo::CurrencyFormatter> formatters;
    int minimumOfflineMinutes { 30 };
    int maximumOfflineHours { 8 };

    // The handlers of the current engine, called in the order attached.
    static std::vector<ClaimHandler>& onOfflineRewardClaim();

    double totalOfflineMinus() const { return _totalOfflineMinus; }
    void setTotalOfflineMinus(double minutes);

    void Validate();
    void ClaimReward();

    void Start() override { Validate(); }
    const char* TypeName() const override { return "OfflineRewards"; }

private:
    void ShowReward(double minutes);

    double _totalOfflineMinus { 0 };
};
