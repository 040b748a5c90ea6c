/*
 * Converts the player profile to and from JSON. One field table drives both directions, and the
 * score list has its own reader that hands each entry to ScoreItemModel. Damage is counted in
 * `rejected` along the way instead of failing the whole profile.
 */
#include "progression/UserDataModel.h"

#include "tilegame/model/JsonFields.h"

using Velto::Pellora::Json;
using Velto::Pellora::JsonField;
using Velto::Pellora::ScoreItemModel;
namespace JsonFields = Velto::Pellora::JsonFields;
namespace LenientJson = Velto::Pellora::LenientJson;

namespace {

// The score list element by element, so one damaged entry costs only itself.
int ReadHighScores(const Json& member, std::vector<ScoreItemModel>& list)
{
    // A wrong type counts as one rejection, however much it held.
    if (!member.is_array()) {
        Velto::Platform::Log::Warning("user data: member \"listHighscore\" is not a list, keeping an empty one");
        return 1;
    }
    int rejected = 0;
    for (const Json& element : member) {
        if (!element.is_object()) {
            Velto::Platform::Log::Warning("user data: dropped a high-score entry that is not a record");
            ++rejected;
            continue;
        }
        // An entry with a bad member is still kept, and the member is counted: a good record, a
        // bare 7 and a record with one unusable score give two entries and a count of 2.
        list.push_back(ScoreItemModel::FromJson(element, rejected));
    }
    return rejected;
}

constexpr auto FIELDS = std::tuple {
    JsonField { "life", &UserDataModel::life },
    JsonField { "diamond", &UserDataModel::diamond },
    JsonField { "listHighscore", &UserDataModel::listHighscore, ReadHighScores },
    JsonField { "listBoughtSongs", &UserDataModel::listBoughtSongs },
    JsonField { "isLoggedInFacebook", &UserDataModel::isLoggedInFacebook },
    JsonField { "timeStartCountdown", &UserDataModel::timeStartCountdown },
    JsonField { "timeToResumeAds", &UserDataModel::timeToResumeAds },
    JsonField { "achievementPropertiesValueCSV", &UserDataModel::achievementPropertiesValueCSV },
    JsonField { "achievementUnlockedAndClaimedCSV", &UserDataModel::achievementUnlockedAndClaimedCSV },
    JsonField { "lastsyncDevice", &UserDataModel::lastsyncDevice },
    JsonField { "dataVersion", &UserDataModel::dataVersion },
};

} // namespace

std::optional<UserDataModel> UserDataModel::FromJsonText(std::string_view text, int& rejected)
{
    const Json object = LenientJson::Parse(text);
    // Only this case yields no record, and `rejected` is then left untouched; "{}" gives a record
    // with all defaults.
    if (!object.is_object())
        return std::nullopt;
    UserDataModel data;
    rejected += JsonFields::ReadLeniently(object, data, FIELDS, "user data");
    return data;
}

void to_json(Json& json, const UserDataModel& data) { JsonFields::Write(json, data, FIELDS); }
