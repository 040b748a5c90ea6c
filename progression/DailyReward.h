#pragma once
// The daily reward's rule: which day of the streak, if any, is offered now, from the offer text
// stored with the last claim ("<local date and time>_<day index>", preference "DailyReward").
// Days are counted in calendar days of local time, so a claim on 31 December and a start on
// 1 January are one day apart. The date is written in ISO 8601 ("2026-12-31T23:59:00"), which no
// change of the system's locale can make unreadable; the older culture-style text
// ("12/31/2026 11:59:00 PM") is still read.

#include <optional>
#include <string>
#include <string_view>

namespace Velto::Pellora {

enum class DailyRewardType : int { Claimed = 0, Claimable = 1, Unclaimable = 2 };

struct LocalDateTime {
    int year { 1970 };
    int month { 1 }; // 1..12
    int day { 1 };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };

    static LocalDateTime FromUnix(double unixSeconds);
    std::string ToIso() const;
    // ISO 8601 or the culture-style text; none when neither reads.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // Calendar days from `earlier` to this date (negative when this one is earlier).
    int DaysSince(const LocalDateTime& earlier) const;
};

struct DailyRewardCheck {
    static constexpr const char* KEY_DAILY_REWARD = "DailyReward";
    static constexpr const char* HACK_MESSAGE = "Hack detected. Congratulation ;). Enjoy your gift.";

    enum class Outcome { Offer, NoOffer, ClockSetBack };
    Outcome outcome { Outcome::NoOffer };
    std::string offerText; // "<now>_<index>" when there is an offer
    int dayIndex { 0 };

    // `stored` is the preference's value (empty when absent).
    static DailyRewardCheck Evaluate(std::string_view stored, const LocalDateTime& now);
    // The index part of an offer text; 0 when it cannot be read.
    static int IndexOf(std::string_view offerText);
};

} // namespace Velto::Pellora
