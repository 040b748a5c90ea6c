/*
 * Turns a song's attempts into lines of text and back, and derives the name of the file that holds
 * them. A key from CatalogKey or FileKey goes through PathFor to a path, which Load and Append
 * take. Append rewrites rather than extends: it loads the list through Parse, adds one attempt,
 * trims, and writes the Format of the whole. Format and Parse must therefore agree on the header,
 * the field order and the words for modes and hands.
 */
#include "learn/model/AttemptHistory.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace Velto::Learn {

using Platform::Log;

namespace {

// Keeps a name to letters, digits and dashes, so a song's title cannot reach outside the data
// folder or make a name the file system refuses.
std::string Sanitize(std::string_view text, std::size_t limit)
{
    std::string clean;
    for (const char c : text) {
        if (clean.size() >= limit)
            break;
        // Tests ASCII ranges by hand, so the locale has no say. A run of other bytes gives one
        // dash and a leading run none: "  Ode to Joy!" ends as "ode-to-joy".
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            clean += c;
        else if (c >= 'A' && c <= 'Z')
            clean += static_cast<char>(c - 'A' + 'a');
        else if (!clean.empty() && clean.back() != '-')
            clean += '-';
    }
    while (!clean.empty() && clean.back() == '-')
        clean.pop_back();
    // A title with no ASCII letter or digit leaves nothing; in FileKey the hash still tells such
    // files apart.
    return clean.empty() ? "song" : clean;
}

// The result becomes part of a file name, so it must be the same in every run; std::hash does not
// promise that.
std::uint32_t Fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Compares with the same name function Format writes with, so both sides share one spelling. On no
// match `out` keeps its value.
template<typename Enum, std::size_t N>
bool ParseWord(std::string_view word, const Enum (&values)[N], const char* (*name)(Enum), Enum& out)
{
    for (const Enum value : values)
        if (word == name(value)) {
            out = value;
            return true;
        }
    return false;
}

} // namespace

bool CountsAsLearned(const Attempt& attempt)
{
    return attempt.mode == PracticeMode::PlayAlong && attempt.tempoPercent >= PracticeSettings::FULL_TEMPO_PERCENT
        && attempt.hands == HandChoice::Both && attempt.accuracyPercent >= LEARNED_ACCURACY_PERCENT;
}

std::string AttemptHistory::CatalogKey(std::string_view storeId) { return "catalog-" + Sanitize(storeId, 60); }

std::string AttemptHistory::FileKey(const std::filesystem::path& file)
{
    std::error_code error;
    // Normalising makes "a/../song.mid" and "song.mid" one key. It works on the text alone, so a
    // symbolic link keeps a key of its own.
    const std::filesystem::path full = std::filesystem::absolute(file, error).lexically_normal();
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", Fnv1a(full.string()));
    return "file-" + Sanitize(file.stem().string(), 40) + "-" + hash;
}

std::filesystem::path AttemptHistory::PathFor(const std::filesystem::path& dataFolder, std::string_view songKey)
{
    // Keys made above pass through unchanged: they are already clean and at most 68 characters
    // long.
    return dataFolder / (std::string(FILE_PREFIX) + Sanitize(songKey, 80) + ".txt");
}

std::string AttemptHistory::Format(const std::vector<Attempt>& attempts)
{
    std::string text = std::string(HEADER) + "\n";
    char line[128];
    for (const Attempt& attempt : attempts) {
        // One decimal is kept, so 93.27 is read back as 93.3.
        std::snprintf(line, sizeof line, "%lld %s %d %s %.1f\n", static_cast<long long>(attempt.unixSeconds), ModeName(attempt.mode),
            attempt.tempoPercent, HandsName(attempt.hands), attempt.accuracyPercent);
        text += line;
    }
    return text;
}

std::vector<Attempt> AttemptHistory::Parse(std::string_view text)
{
    std::vector<Attempt> attempts;
    std::istringstream lines { std::string(text) };
    std::string line;
    if (!std::getline(lines, line) || line != HEADER) {
        if (!text.empty())
            Log::Warning("The attempts file is not one this game wrote; it starts afresh");
        return attempts;
    }
    constexpr PracticeMode MODES[] { PracticeMode::WaitForMe, PracticeMode::PlayAlong, PracticeMode::Listen };
    constexpr HandChoice HANDS[] { HandChoice::Both, HandChoice::Left, HandChoice::Right };
    for (int number = 2; std::getline(lines, line); ++number) {
        if (line.empty())
            continue;
        std::istringstream fields(line);
        long long seconds = 0;
        std::string mode, hands;
        int tempo = 0;
        double accuracy = -1;
        Attempt attempt;
        // Extraction comes first, so the words and ranges are checked only once all five fields
        // were read.
        const bool read = static_cast<bool>(fields >> seconds >> mode >> tempo >> hands >> accuracy) && ParseWord(mode, MODES, ModeName, attempt.mode)
            && ParseWord(hands, HANDS, HandsName, attempt.hands) && tempo >= PracticeSettings::MIN_TEMPO_PERCENT
            && tempo <= PracticeSettings::MAX_TEMPO_PERCENT && accuracy >= 0 && accuracy <= 100;
        if (!read) {
            Log::Warning("Skipping line " + std::to_string(number) + " of an attempts file: it cannot be read");
            continue;
        }
        attempt.unixSeconds = seconds;
        attempt.tempoPercent = tempo;
        attempt.accuracyPercent = accuracy;
        attempts.push_back(attempt);
    }
    return attempts;
}

std::vector<Attempt> AttemptHistory::Load(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    const std::optional<std::string> text = Platform::ReadFileText(file);
    if (!text) {
        Log::Warning("Cannot read the attempts in " + file.filename().string());
        return {};
    }
    return Parse(*text);
}

bool AttemptHistory::Append(const std::filesystem::path& file, const Attempt& attempt)
{
    // Lines that Parse skipped are not in this list, so the write below drops them from the file.
    std::vector<Attempt> attempts = Load(file);
    attempts.push_back(attempt);
    // Trims by position, not by date: 501 attempts lose the first one.
    if (attempts.size() > MAX_ATTEMPTS)
        attempts.erase(attempts.begin(), attempts.end() - static_cast<std::ptrdiff_t>(MAX_ATTEMPTS));
    if (Platform::WriteFileAtomically(file, Format(attempts)))
        return true;
    Log::Error("Cannot keep the attempt in " + file.filename().string());
    return false;
}

} // namespace Velto::Learn
