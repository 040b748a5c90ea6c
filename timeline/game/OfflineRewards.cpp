/*
 * Measures the minutes since the stored moment and offers them as a reward that waits for a claim.
 * Validate hands the capped gap to ShowReward, which keeps it in _totalOfflineMinus; ClaimReward
 * passes that number to the handlers, then clears it and stamps the record with the current time.
 * An offered or too short gap leaves the stored moment alone, so the next Validate measures from
 * the same point.
 */
#include "timeline/game/OfflineRewards.h"

#include "platform/core/LocalCalendar.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Label.h"
#include "timeline/framework/Errors.h"

#include <chrono>
#include <cmath>

using Velto::Platform::Log;

namespace Ovo {

std::optional<double> CalendarMinutesBetween(const DateTime& from, const DateTime& to)
{
    using namespace std::chrono;
    const auto minutesOf = [](const DateTime& time) -> std::optional<double> {
        const year_month_day date { year { time.Year }, month { static_cast<unsigned>(time.Month) }, day { static_cast<unsigned>(time.Day) } };
        // Checked before the conversion, which would carry 30 February 2023 over to 2 March
        // instead of refusing it. Hour, minute and second are taken as they stand.
        if (!date.ok())
            return std::nullopt;
        const double days = sys_days { date }.time_since_epoch().count();
        return days * 1440.0 + time.Hour * 60.0 + time.Minute + time.Second / 60.0;
    };
    const std::optional<double> start = minutesOf(from);
    const std::optional<double> end = minutesOf(to);
    if (!start || !end)
        return std::nullopt;
    // From 28 February 2023 23:30 to 1 March 00:15 is one day plus 15 minutes less 1410, so 45.
    return *end - *start;
}

DateTime LocalNow()
{
    const Velto::Platform::CalendarTime local = Velto::Platform::LocalCalendarOf(Velto::Utils::WallClock::Current().UnixNow());
    return { local.year, local.month, local.day, local.hour, local.minute, local.second };
}

} // namespace Ovo

std::vector<OfflineRewards::ClaimHandler>& OfflineRewards::onOfflineRewardClaim()
{
    Ovo::Instances::Entry& entry = Ovo::Instances::Current().For<ClaimHandler>();
    // Made on first use. The entry holds it untyped, so the cast below must name the same vector
    // type.
    if (!entry.object)
        entry.object = std::make_shared<std::vector<ClaimHandler>>();
    return *static_cast<std::vector<ClaimHandler>*>(entry.object.get());
}

void OfflineRewards::Validate()
{
    const Ovo::DateTime now = Ovo::LocalNow();
    Data& data = Data::instance();
    if (data.lastOfflineTime == Ovo::DateTime {}) {
        Log::Info("No data, create new data");
        data.lastOfflineTime = now;
        return;
    }
    const std::optional<double> away = Ovo::CalendarMinutesBetween(data.lastOfflineTime, now);
    if (!away) {
        // A damaged moment would otherwise never give a reward again: count from now on.
        Log::Warning("The offline record holds no real date; counting from now");
        data.lastOfflineTime = now;
        return;
    }
    if (*away < 0) {
        Log::Info("The clock is before the last offline time: no offline reward");
        return;
    }
    // With the defaults, exactly 30 minutes away gives nothing and 600 minutes are cut to 480.
    if (*away > minimumOfflineMinutes)
        ShowReward(std::min(*away, maximumOfflineHours * 60.0));
}

void OfflineRewards::ShowReward(double minutes)
{
    Log::Info("Total offline minues: " + std::to_string(minutes));
    try {
        setTotalOfflineMinus(minutes);
    } catch (const Ovo::FormatError& error) {
        Log::Error(std::string("The offline minutes cannot be shown: ") + error.what());
        return;
    }
    if (offlineRewardUI)
        offlineRewardUI->SetActive(true);
}

void OfflineRewards::setTotalOfflineMinus(double minutes)
{
    // Stored before formatting, so the minutes can still be claimed when toCurrency throws and
    // ShowReward leaves the panel unopened.
    _totalOfflineMinus = minutes;
    if (rewardAmountDisplayer)
        rewardAmountDisplayer->text = Ovo::String::toCurrency(minutes, formatters);
}

void OfflineRewards::ClaimReward()
{
    const double minutes = _totalOfflineMinus;
    // A copy: a handler may attach or remove handlers.
    const std::vector<ClaimHandler> handlers = onOfflineRewardClaim();
    for (const ClaimHandler& handler : handlers)
        if (handler)
            handler(minutes);
    // Cleared after the handlers, so they can still read the total; a second claim passes them 0.
    _totalOfflineMinus = 0;
    Data::instance().lastOfflineTime = Ovo::LocalNow();
}
