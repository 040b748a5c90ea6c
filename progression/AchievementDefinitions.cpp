/*
 * Turns CSV text into achievement definitions and progress snapshots, and snapshots back into
 * text. Each reader hands CSVReader a callback that gets one row at a time, drops row 0 as the
 * header, checks the row and appends a record to the result. A return inside the callback ends
 * that row only, so reading goes on with the next one. The writers put out a header and the same
 * column order that the snapshot readers expect, so the pairs must be changed together.
 */
#include "progression/AchievementDefinitions.h"

#include "content/files/CSVReader.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "tilegame/model/Json.h"

#include <charconv>

namespace Velto::Pellora {

using Achievement::AchievementModel;
using Achievement::PropertyModel;
using Platform::Log;

namespace {

// The whole field must be a number: "12" and "-3" pass, while "", "12a", " 12" and a number too
// large for int fail. After a failure value may already be changed ("12a" leaves 12), so callers
// must drop it.
bool ReadInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Returns nothing, so a row callback can log and leave in a single return statement.
void Skip(std::string_view table, int line, const std::string& why)
{
    Log::Warning(std::string(table) + " row " + std::to_string(line) + " skipped: " + why);
}

// "]" is how an empty list is written; anything else must be a JSON list.
Json ReadList(const std::string& field)
{
    if (field.empty() || field == "]")
        return Json::array();
    // Checked before parsing, so a deeply nested field is refused without building its tree.
    if (!Platform::JsonDepthWithin(field))
        throw std::invalid_argument("nested too deep");
    // Malformed text throws here. The caller catches it together with the two exceptions of this
    // function and skips the row.
    Json list = Json::parse(field);
    if (!list.is_array())
        throw std::invalid_argument("not a list");
    return list;
}

} // namespace

std::vector<PropertyModel> ReadPropertyDefinitions(std::string_view csv)
{
    std::vector<PropertyModel> properties;
    CSVReader::LoadFromString(csv, [&](int line, const std::vector<std::string>& fields) {
        // A blank line arrives as one empty field and is passed over without a warning.
        if (line == 0 || (fields.size() == 1 && fields[0].empty()))
            return;
        PropertyModel property;
        // The size test stands first, so the indexing after it stays in range.
        if (fields.size() < 2 || fields[0].empty() || !ReadInt(fields[1], property.initValue))
            return Skip("Achievement property", line, "needs an ID and a whole initial value");
        property.ID = fields[0];
        // A property starts at its initial value; a restored snapshot may replace the current one
        // later.
        property.currentValue = property.initValue;
        if (fields.size() > 2)
            property.tag = fields[2];
        properties.push_back(std::move(property));
    });
    return properties;
}

std::vector<AchievementModel> ReadAchievementDefinitions(std::string_view csv)
{
    std::vector<AchievementModel> achievements;
    CSVReader::LoadFromString(csv, [&](int line, const std::vector<std::string>& fields) {
        if (line == 0 || (fields.size() == 1 && fields[0].empty()))
            return;
        // Columns 0 to 8 are required; the tag in column 9 is optional.
        if (fields.size() < 9 || fields[0].empty())
            return Skip("Achievement", line, "needs nine columns and an ID");
        AchievementModel record;
        record.ID = fields[0];
        record.title = fields[1];
        record.description = fields[2];
        try {
            std::vector<Achievement::OperatorModel> conditions;
            // A missing element or one of the wrong type throws. One bad triple therefore costs
            // the whole row, since the record is added only after both lists are read.
            for (const Json& triple : ReadList(fields[3]))
                conditions.push_back({ {}, triple.at(0).get<std::string>(), triple.at(1).get<std::string>(),
                    ReadWholeNumber<int>(triple.at(2), "a condition's target"), false });
            record.listConditions = std::move(conditions);
            // The amount comes first in the text but second in the record: [[5,"diamond"]] becomes
            // type "diamond" with value 5.
            for (const Json& pair : ReadList(fields[4]))
                record.listReward.push_back({ pair.at(1).get<std::string>(), ReadWholeNumber<int>(pair.at(0), "a reward's amount") });
        } catch (const std::exception& error) {
            return Skip("Achievement", line, std::string("unreadable conditions or rewards (") + error.what() + ")");
        }
        // Any text sets a flag, so "0" or "no" counts as set just like "x"; only an empty field
        // leaves it clear.
        record.isHidden = !fields[5].empty();
        record.isActive = !fields[6].empty();
        record.isUnlocked = !fields[7].empty();
        record.isClaimed = !fields[8].empty();
        if (fields.size() > 9)
            record.tag = fields[9];
        achievements.push_back(std::move(record));
    });
    return achievements;
}

std::string WritePropertySnapshot(const std::vector<PropertySnapshot>& properties)
{
    // The header is needed even for an empty list, because the reader discards row 0 unseen.
    std::string text = "ID,value\n";
    for (const PropertySnapshot& property : properties)
        text += property.ID + "," + std::to_string(property.value) + "\n";
    return text;
}

std::vector<PropertySnapshot> ReadPropertySnapshot(std::string_view csv)
{
    std::vector<PropertySnapshot> properties;
    CSVReader::LoadFromString(csv, [&](int line, const std::vector<std::string>& fields) {
        PropertySnapshot property;
        // The number is parsed last, after the checks that make its field exist. An unusable row
        // is left out, and the others are still read.
        if (line == 0 || fields.size() < 2 || fields[0].empty() || !ReadInt(fields[1], property.value))
            return;
        property.ID = fields[0];
        properties.push_back(std::move(property));
    });
    return properties;
}

std::string WriteAchievementStateSnapshot(const std::vector<AchievementStateSnapshot>& achievements)
{
    std::string text = "ID,unlocked,claimed\n";
    // A set flag is "x" and a clear one is empty: unlocked but not claimed gives "ID,x,".
    for (const AchievementStateSnapshot& achievement : achievements)
        text += achievement.ID + "," + (achievement.unlocked ? "x" : "") + "," + (achievement.claimed ? "x" : "") + "\n";
    return text;
}

std::vector<AchievementStateSnapshot> ReadAchievementStateSnapshot(std::string_view csv)
{
    std::vector<AchievementStateSnapshot> achievements;
    CSVReader::LoadFromString(csv, [&](int line, const std::vector<std::string>& fields) {
        if (line == 0 || fields.empty() || fields[0].empty())
            return;
        // A row cut short still counts: a missing flag column reads as false.
        achievements.push_back({ fields[0], fields.size() > 1 && !fields[1].empty(), fields.size() > 2 && !fields[2].empty() });
    });
    return achievements;
}

} // namespace Velto::Pellora
