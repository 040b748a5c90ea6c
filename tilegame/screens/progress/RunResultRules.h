#pragma once
// What a finished run changes for the player, apart from how the result screen shows it: a
// scoreless run gives its life back, a new best score records the run's stars and crowns, and
// three stars or crowns feed the achievements (for the song only on a new best, for the run
// always). The result screen calls it once per showing, then animates what it returns.

#include <string>

namespace Velto::Pellora {

// The run's marks: the star tally's first three are stars, the rest crowns.
struct RunMarks {
    int score { 0 };
    int stars { 0 };
    int crowns { 0 };

    static RunMarks FromTally(int score, int starTally);
};

struct RecordedRun {
    bool newBest { false };
    int starsBefore { 0 }; // the player's star total before and after: what it unlocks
    int starsAfter { 0 };
};

// Applies the run to the profile, the best scores of `storeID` and the achievements.
RecordedRun RecordRun(const RunMarks& marks, const std::string& storeID);

} // namespace Velto::Pellora
