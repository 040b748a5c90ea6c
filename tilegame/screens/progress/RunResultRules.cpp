/*
 * Splits a star tally into stars and crowns, then books a finished run into the profile, the best
 * scores and the achievements. The star total is read on both sides of the mark updates, so the
 * returned pair shows what they changed. A second call for the same scoreless run would add
 * another life.
 */
#include "tilegame/screens/progress/RunResultRules.h"

#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"

#include <algorithm>

namespace Velto::Pellora {

// A tally of 5 gives 3 stars and 2 crowns; a negative one gives none of either.
RunMarks RunMarks::FromTally(int score, int starTally) { return { score, std::clamp(starTally, 0, 3), std::max(starTally - 3, 0) }; }

RecordedRun RecordRun(const RunMarks& marks, const std::string& storeID)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    if (marks.score < 1)
        profile.SetCurrentLife(profile.CurrentLife() + 1); // a run that scored nothing costs no life

    HighScoreManager& scores = HighScoreManager::Instance();
    AchievementHelper& achievements = AchievementHelper::Instance();
    RecordedRun recorded;
    recorded.newBest = scores.UpdateHighScore(storeID, marks.score, ScoreType::Score);
    recorded.starsBefore = scores.TotalStars();
    if (recorded.newBest) {
        // The update runs before the test for three, so one or two crowns are recorded as well.
        if (marks.crowns > 0 && scores.UpdateHighScore(storeID, marks.crowns, ScoreType::Crown) && marks.crowns == 3)
            achievements.LogAchievement("song6Stars", 1);
        if (marks.stars > 0 && scores.UpdateHighScore(storeID, marks.stars, ScoreType::Star) && marks.stars == 3)
            achievements.LogAchievement("song3Stars", 1);
    }
    recorded.starsAfter = scores.TotalStars();
    if (marks.crowns == 3)
        achievements.LogAchievement("turn6Stars", 1);
    if (marks.stars == 3)
        achievements.LogAchievement("turn3Stars", 1);
    return recorded;
}

} // namespace Velto::Pellora
