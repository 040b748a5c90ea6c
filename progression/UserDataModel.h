#pragma once
// The player profile record: lives, diamonds, best results, bought songs, the achievement
// snapshots and the recharge and advert clocks. Its fields, in this order, are the keys of
// the user data file "sne635". Held by ProfileHelper for the whole run.

#include "progression/ScoreItemModel.h"
#include "tilegame/model/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UserDataModel {
    std::int32_t life { 0 };
    std::int32_t diamond { 0 };
    std::vector<Velto::Pellora::ScoreItemModel> listHighscore;
    std::vector<std::string> listBoughtSongs; // storeIDs of the songs bought with diamonds
    bool isLoggedInFacebook { false };        // chooses the life cap; only ever read from the file
    double timeStartCountdown { 0 };          // Unix seconds at which the current full recharge began
    std::int64_t timeToResumeAds { 0 };       // Unix seconds before which no full-screen advert shows
    std::string achievementPropertiesValueCSV;
    std::string achievementUnlockedAndClaimedCSV;
    std::string lastsyncDevice;     // the device that wrote the record last
    std::int32_t dataVersion { 0 }; // +1 per write

    bool operator==(const UserDataModel&) const = default;

    // The record in the text, or none when the text is not a JSON object. Members that are
    // missing keep the defaults of a fresh record; members of the wrong type do too and are
    // counted in `rejected`, as are list elements that had to be dropped.
    static std::optional<UserDataModel> FromJsonText(std::string_view text, int& rejected);
};

void to_json(Velto::Pellora::Json& json, const UserDataModel& data);
