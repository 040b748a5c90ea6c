#pragma once
// The player's best result per song (score, stars, crowns) and the star and crown totals that
// unlock songs and fill the menus. It works on the profile record's own list, so every change
// is saved with the profile. A process-wide single instance (Singleton<HighScoreManager>).

#include "platform/engine/Component.h"
#include "progression/bus/Message.h"
#include "progression/ScoreItemModel.h"
#include "progression/ScoreType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Pellora {

class HighScoreManager final : public Platform::Component {
public:
    using Message = Utils::MessageBus::Message;

    HighScoreManager();
    static HighScoreManager& Instance();

    // Subscribes once, then refreshes the totals. Start-up calls it after the profile is loaded.
    void Initialize();
    // Recomputes the totals from the profile's list and announces UserPlayRecordChanged when
    // they changed. Without a loaded profile it warns and keeps the old totals.
    void RefreshMetric();

    // 0 for a song without an entry, before Initialize, or for a kind outside the three.
    std::int32_t GetHighScore(const std::string& levelName, ScoreType type) const;
    // Stores `scoreValue` when it beats the song's record of that kind (a song's first entry
    // always counts, even with 0); answers whether it did.
    bool UpdateHighScore(const std::string& levelName, std::int32_t scoreValue, ScoreType type);
    // A finished run, keyed by the song's storeID: stars and crowns are recorded only when the
    // score is a new best. Answers whether it was.
    bool RecordFinishedRun(const std::string& storeID, std::int32_t score, std::int32_t stars, std::int32_t crowns);

    std::int32_t GetScore(const ScoreItemModel& item, ScoreType type) const;
    // Star and crown values refresh the totals; a score does not; other kinds change nothing.
    void SetScore(ScoreItemModel& item, ScoreType type, std::int32_t score);
    // The profile's list; null before the profile is loaded.
    std::vector<ScoreItemModel>* GetCurrentHighScoreList() const;

    std::int32_t TotalStars() const { return totalStar; }
    std::int32_t TotalCrowns() const { return totalCrown; }

    const char* TypeName() const override { return "HighScoreManager"; }

private:
    void OnUserPlayRecordChanged(const Message& message);

    bool isInit { false };
    std::int32_t totalStar { 0 };  // each song's stars clamped to 0..3
    std::int32_t totalCrown { 0 }; // crowns as stored
    std::shared_ptr<Message> MSG_USER_PLAY_RECORD_CHANGED;
    std::int32_t oldNumCrown { 0 };
    std::int32_t oldNumStar { 0 };
};

} // namespace Velto::Pellora
