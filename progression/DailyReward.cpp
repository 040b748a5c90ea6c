/*
 * Decides from the stored claim text whether a daily reward is offered now, and converts the dates
 * inside that text. Evaluate splits the text at its last underscore, parses the front as a date
 * and the rest as an index, then compares calendar days. Text that cannot be read leads to a fresh
 * offer of index 0. Nothing is stored here; the caller gets the new offer text in the result.
 */
#include "progression/DailyReward.h"

#include "platform/core/LocalCalendar.h"
#include "platform/core/Log.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Velto::Pellora {

namespace {

// Succeeds only when the whole text is a number. For "3x" it answers false although value already
// holds 3, so callers must test the answer first. A minus sign is read, hence their own check for
// a negative index.
bool ReadInt(std::string_view text, int& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool Plausible(const LocalDateTime& t)
{
    const std::chrono::year_month_day date { std::chrono::year { t.year }, std::chrono::month { static_cast<unsigned>(t.month) },
        std::chrono::day { static_cast<unsigned>(t.day) } };
    // ok() knows month lengths and leap years, so 30 February fails here. A second of 60 is let
    // through.
    return date.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 61;
}

std::optional<LocalDateTime> ParseIso(std::string_view text)
{
    LocalDateTime t;
    char separator = 0;
    int consumed = 0;
    const std::string copy(text);
    // %n is not counted among the 7 fields. It stores how far the scan got, so extra text after
    // the seconds makes consumed differ from the size.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &separator, &t.hour, &t.minute, &t.second, &consumed) != 7
        || (separator != 'T' && separator != ' ') || consumed != static_cast<int>(copy.size()))
        return std::nullopt;
    return Plausible(t) ? std::optional(t) : std::nullopt;
}

// "12/31/2026 11:59:00 PM", or the same on a 24-hour clock without the marker.
std::optional<LocalDateTime> ParseCulture(std::string_view text)
{
    LocalDateTime t;
    char marker[3] = {};
    int consumed = 0;
    const std::string copy(text);
    // Without a marker the scan ends with 6 fields and the first %n holds the length; with one,
    // the second %n overwrites it.
    const int read = std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n %2[AaPpMm]%n", &t.month, &t.day, &t.year, &t.hour, &t.minute, &t.second,
        &consumed, marker, &consumed);
    if (read < 6 || consumed != static_cast<int>(copy.size()))
        return std::nullopt;
    if (read == 7) {
        if (t.hour < 1 || t.hour > 12)
            return std::nullopt;
        const bool afternoon = marker[0] == 'P' || marker[0] == 'p';
        // 12 AM becomes 0, 12 PM stays 12 and 11 PM becomes 23.
        t.hour = t.hour % 12 + (afternoon ? 12 : 0);
    }
    return Plausible(t) ? std::optional(t) : std::nullopt;
}

} // namespace

LocalDateTime LocalDateTime::FromUnix(double unixSeconds)
{
    const Platform::CalendarTime local = Platform::LocalCalendarOf(unixSeconds);
    return { local.year, local.month, local.day, local.hour, local.minute, local.second };
}

std::string LocalDateTime::ToIso() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text)
{
    if (auto iso = ParseIso(text))
        return iso;
    return ParseCulture(text);
}

int LocalDateTime::DaysSince(const LocalDateTime& earlier) const
{
    // The time of day is left out, so 23:59 on 28 February 2026 to 00:01 on 1 March counts as 1.
    const auto days = [](const LocalDateTime& t) {
        return std::chrono::sys_days { std::chrono::year_month_day { std::chrono::year { t.year },
            std::chrono::month { static_cast<unsigned>(t.month) }, std::chrono::day { static_cast<unsigned>(t.day) } } };
    };
    return static_cast<int>((days(*this) - days(earlier)).count());
}

int DailyRewardCheck::IndexOf(std::string_view offerText)
{
    const std::size_t split = offerText.rfind('_');
    int index = 0;
    if (split == std::string_view::npos || !ReadInt(offerText.substr(split + 1), index) || index < 0)
        return 0;
    return index;
}

DailyRewardCheck DailyRewardCheck::Evaluate(std::string_view stored, const LocalDateTime& now)
{
    const auto offer = [&now](int index) {
        DailyRewardCheck check;
        check.outcome = Outcome::Offer;
        check.dayIndex = index;
        check.offerText = now.ToIso() + "_" + std::to_string(index);
        return check;
    };
    if (stored.empty())
        return offer(0);
    const std::size_t split = stored.rfind('_');
    const std::optional<LocalDateTime> last = split == std::string_view::npos ? std::nullopt : LocalDateTime::Parse(stored.substr(0, split));
    int index = 0;
    if (!last || !ReadInt(stored.substr(split + 1), index) || index < 0) {
        // A damaged record must not lock the player out of the reward for good.
        Platform::Log::Warning("The stored daily reward '" + std::string(stored) + "' cannot be read; the streak starts again");
        return offer(0);
    }
    const int next = index < 8 ? index + 1 : 7;
    const int days = now.DaysSince(*last);
    if (days < 0) {
        Platform::Log::Info(HACK_MESSAGE);
        DailyRewardCheck check;
        check.outcome = Outcome::ClockSetBack;
        return check;
    }
    if (days == 0 || days == 2)
        return {};
    // One day after a claim with index 3 this offers 4; a longer gap that gets this far offers 0.
    return offer(days == 1 ? next : 0);
}

} // namespace Velto::Pellora
