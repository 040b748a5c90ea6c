/*
 * Keeps the best score, stars and crowns per song in the profile's own list and derives the two
 * totals from it. A finished run enters through RecordFinishedRun, passes the comparison in
 * UpdateHighScore and is written by SetScore, which has RefreshMetric sum the list again for stars
 * and crowns. A changed total is announced on the message bus, where this class also listens, so
 * an announcement from elsewhere refreshes the totals too.
 */
#include "progression/HighScoreManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Singleton.h"
#include "progression/bus/MessageBus.h"
#include "progression/ProfileHelper.h"

#include <algorithm>
#include <limits>

namespace Velto::Pellora {

using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

namespace {
constexpr std::int32_t MAX_STARS_PER_SONG = 3;

// Holds a sum at the 32-bit limits instead of letting the cast wrap: 3,000,000,000 becomes
// 2,147,483,647.
std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
} // namespace

HighScoreManager::HighScoreManager() : MSG_USER_PLAY_RECORD_CHANGED(std::make_shared<Message>(MessageBusType::UserPlayRecordChanged)) {}

HighScoreManager& HighScoreManager::Instance() { return Platform::Singleton<HighScoreManager>::Instance(); }

void HighScoreManager::Initialize()
{
    if (!isInit) {
        // Set before RefreshMetric runs, because RefreshMetric calls back into Initialize while
        // this is false and the two would otherwise never end.
        isInit = true;
        MessageBus::Instance().Subscribe(MessageBusType::UserPlayRecordChanged, { *this, &HighScoreManager::OnUserPlayRecordChanged });
    }
    RefreshMetric();
}

// The list is the profile record's own, looked up on every use rather than kept, so a profile
// record replaced after a refresh can never leave this manager writing into a dead list.
std::vector<ScoreItemModel>* HighScoreManager::GetCurrentHighScoreList() const
{
    ProfileHelper& profile = ProfileHelper::Instance();
    return profile.IsUserDataInitialized() ? profile.ListHighScore() : nullptr;
}

void HighScoreManager::RefreshMetric()
{
    if (!isInit) {
        Initialize();
        return;
    }
    const std::vector<ScoreItemModel>* list = GetCurrentHighScoreList();
    if (!list) {
        Platform::Log::Warning("Could not initialize high-score manager if player profile has not been initialized first");
        return;
    }
    // Moved only once the list is known to exist, so a refresh without a profile leaves the old
    // and current totals as they were.
    oldNumStar = totalStar;
    oldNumCrown = totalCrown;
    // Summed wide: a hand-edited file may hold values that would overflow a 32-bit sum.
    std::int64_t stars = 0;
    std::int64_t crowns = 0;
    for (const ScoreItemModel& item : *list) {
        // A stored 5 counts as 3 and a stored -1 as 0; the entry itself is not corrected.
        stars += std::clamp(item.highestStar, 0, MAX_STARS_PER_SONG);
        crowns += item.highestCrown;
    }
    totalStar = ClampToInt32(stars);
    totalCrown = ClampToInt32(crowns);
    // The announcement comes back through OnUserPlayRecordChanged. That second pass finds the same
    // sums in an unchanged list, so it announces nothing and the exchange stops.
    if (totalStar != oldNumStar || totalCrown != oldNumCrown)
        MessageBus::Annouce(MSG_USER_PLAY_RECORD_CHANGED);
}

void HighScoreManager::OnUserPlayRecordChanged(const Message&) { RefreshMetric(); }

std::int32_t HighScoreManager::GetHighScore(const std::string& levelName, ScoreType type) const
{
    if (!isInit)
        return 0;
    // The first entry with the name answers, and a song not in the list falls through to 0.
    if (const std::vector<ScoreItemModel>* list = GetCurrentHighScoreList())
        for (const ScoreItemModel& item : *list)
            if (item.itemName == levelName)
                return GetScore(item, type);
    return 0;
}

bool HighScoreManager::UpdateHighScore(const std::string& levelName, std::int32_t scoreValue, ScoreType type)
{
    if (!isInit)
        return false;
    std::vector<ScoreItemModel>* list = GetCurrentHighScoreList();
    if (!list)
        return false;
    for (ScoreItemModel& item : *list)
        if (item.itemName == levelName) {
            // A tie is no record: with 500 stored, 500 is turned down and 501 is written.
            if (GetScore(item, type) >= scoreValue)
                return false;
            SetScore(item, type, scoreValue);
            return true;
        }
    ScoreItemModel& item = list->emplace_back();
    item.itemName = levelName;
    // SetScore may refresh and announce; `item` stays valid because nothing adds to the list.
    SetScore(item, type, scoreValue);
    return true;
}

bool HighScoreManager::RecordFinishedRun(const std::string& storeID, std::int32_t score, std::int32_t stars, std::int32_t crowns)
{
    if (!UpdateHighScore(storeID, score, ScoreType::Score))
        return false;
    // Stars and crowns still face their own comparison, so a best score reached with 2 stars
    // leaves a stored 3 alone.
    if (crowns > 0)
        UpdateHighScore(storeID, crowns, ScoreType::Crown);
    if (stars > 0)
        UpdateHighScore(storeID, stars, ScoreType::Star);
    return true;
}

std::int32_t HighScoreManager::GetScore(const ScoreItemModel& item, ScoreType type) const
{
    switch (type) {
    case ScoreType::Score: return item.highestScore;
    case ScoreType::Star: return item.highestStar;
    case ScoreType::Crown: return item.highestCrown;
    }
    return 0;
}

void HighScoreManager::SetScore(ScoreItemModel& item, ScoreType type, std::int32_t score)
{
    switch (type) {
    case ScoreType::Score: item.highestScore = score; break;
    case ScoreType::Star:
        item.highestStar = score;
        // RefreshMetric reads the profile's list, so the new value has to be in place before the
        // call.
        RefreshMetric();
        break;
    case ScoreType::Crown:
        item.highestCrown = score;
        RefreshMetric();
        break;
    }
}

} // namespace Velto::Pellora
