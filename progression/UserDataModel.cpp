#include "progression/UserDataModel.h"

#include "tilegame/model/LenientJson.h"

using Velto::Pellora::Json;
using Velto::Pellora::ScoreItemModel;
namespace LenientJson = Velto::Pellora::LenientJson;

namespace {

constexpr const char* RECORD = "user data";

// The score list element by element, so one damaged entry costs only itself.
void ReadHighScores(const Json& object, std::vector<ScoreItemModel>& list, int& rejected)
{
    auto it = object.find("listHighscore");
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_array()) {
        Velto::Platform::Log::Warning("user data: member \"listHighscore\" is not a list, keeping an empty one");
        ++rejected;
        return;
    }
    for (const Json& element : *it) {
        if (!element.is_object()) {
            Velto::Platform::Log::Warning("user data: dropped a high-score entry that is not a record");
            ++rejected;
            continue;
        }
        list.push_back(ScoreItemModel::FromJson(element, rejected));
    }
}

} // namespace

std::optional<UserDataModel> UserDataModel::FromJsonText(std::string_view text, int& rejected)
{
    const Json object = LenientJson::Parse(text);
    if (!object.is_object())
        return std::nullopt;
    UserDataModel data;
    auto read = [&](std::string_view key, auto& field) { rejected += !LenientJson::Read(object, key, field, RECORD); };
    read("life", data.life);
    read("diamond", data.diamond);
    ReadHighScores(object, data.listHighscore, rejected);
    read("listBoughtSongs", data.listBoughtSongs);
    read("isLoggedInFacebook", data.isLoggedInFacebook);
    read("timeStartCountdown", data.timeStartCountdown);
    read("timeToResumeAds", data.timeToResumeAds);
    read("achievementPropertiesValueCSV", data.achievementPropertiesValueCSV);
    read("achievementUnlockedAndClaimedCSV", data.achievementUnlockedAndClaimedCSV);
    read("lastsyncDevice", data.lastsyncDevice);
    read("dataVersion", data.dataVersion);
    return data;
}

void to_json(Json& json, const UserDataModel& data)
{
    json = Json::object();
    json["life"] = data.life;
    json["diamond"] = data.diamond;
    json["listHighscore"] = data.listHighscore;
    json["listBoughtSongs"] = data.listBoughtSongs;
    json["isLoggedInFacebook"] = data.isLoggedInFacebook;
    json["timeStartCountdown"] = data.timeStartCountdown;
    json["timeToResumeAds"] = data.timeToResumeAds;
    json["achievementPropertiesValueCSV"] = data.achievementPropertiesValueCSV;
    json["achievementUnlockedAndClaimedCSV"] = data.achievementUnlockedAndClaimedCSV;
    json["lastsyncDevice"] = data.lastsyncDevice;
    json["dataVersion"] = data.dataVersion;
}
