#pragma once
// Each song's attempts in the Learn mode (date, way, tempo, hands, accuracy), kept in the data
// folder as one small text file per song, "learn-<song key>.txt", so a player sees a song get
// better over weeks. Written whole through the atomic writer after every attempt: a crash or a
// killed process leaves the old file or the new one, never a torn one; a line that cannot be
// read (a hand edit) is skipped with a warning and the rest is kept.

#include "learn/model/PracticeSettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Learn {

struct Attempt {
    std::int64_t unixSeconds { 0 };
    PracticeMode mode { PracticeMode::WaitForMe };
    int tempoPercent { PracticeSettings::FULL_TEMPO_PERCENT };
    HandChoice hands { HandChoice::Both };
    double accuracyPercent { 0 };

    bool operator==(const Attempt&) const = default;
};

// A song counts as learnt once played along at full tempo (or faster) with both hands at this
// accuracy or better.
inline constexpr double LEARNED_ACCURACY_PERCENT = 90;
bool CountsAsLearned(const Attempt& attempt);

class AttemptHistory {
public:
    static constexpr const char* FILE_PREFIX = "learn-";
    static constexpr const char* HEADER = "pellora-learn-attempts 1";
    // The oldest attempts go once a song has this many, so the file stays small.
    static constexpr std::size_t MAX_ATTEMPTS = 500;

    // A catalog song by its store id ("catalog-ode-to-joy"); a file of the player's by its name
    // and a hash of its full path, so two "song.mid" in different folders keep apart.
    static std::string CatalogKey(std::string_view storeId);
    static std::string FileKey(const std::filesystem::path& file);
    static std::filesystem::path PathFor(const std::filesystem::path& dataFolder, std::string_view songKey);

    // The attempts in the file, oldest first; none when it is missing or unreadable.
    static std::vector<Attempt> Load(const std::filesystem::path& file);
    // Adds the attempt to the file's (trimming the oldest past MAX_ATTEMPTS) and writes it
    // atomically. False, with a log line, when it cannot be written.
    static bool Append(const std::filesystem::path& file, const Attempt& attempt);

    static std::string Format(const std::vector<Attempt>& attempts);
    static std::vector<Attempt> Parse(std::string_view text);
};

} // namespace Velto::Learn
