/*
 * Reads a CSV table into one row of texts per key and answers lookups in the chosen language.
 * LoadCsv builds the new table in locals, puts it in place as a whole and then lets SelectLanguage
 * pick the column. Get indexes the rows by currentColumn and englishColumn, which is in range
 * because LoadCsv makes each row as long as the language list. A load or a language change that
 * succeeds raises the revision.
 */
#include "platform/ui/Localization.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CsvRows.h"

#include <algorithm>
#include <cctype>

namespace Velto::Platform {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter as well: std::tolower is undefined for the negative values a plain char can
    // hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but blanks becomes empty, which LoadCsv takes as a row without a key.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

Localization& Localization::Of(Engine& engine)
{
    if (auto* existing = engine.GetService<Localization>())
        return *existing;
    return engine.SetService(std::make_unique<Localization>(engine));
}

bool Localization::LoadCsv(std::span<const std::uint8_t> bytes)
{
    return LoadCsv(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Localization::LoadCsv(std::string_view text)
{
    CsvRows table = SplitCsv(text);
    // The header needs the key column and at least one language. Checking before any member is
    // touched leaves the old table whole on failure.
    if (table.rows.empty() || table.rows.front().size() < 2) {
        Log::Error("Localization table has no header naming its languages; the table was not loaded");
        return false;
    }
    if (table.endedInsideQuotes)
        Log::Warning("Localization table ends inside a quoted text; its last row may be cut short");

    std::vector<std::string> names;
    // Column 0 holds the keys, so the language in column c lands at index c - 1, as do its texts
    // below.
    for (std::size_t c = 1; c < table.rows.front().size(); ++c)
        names.push_back(Trimmed(table.rows.front()[c]));

    std::unordered_map<std::string, std::vector<std::string>> texts;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        std::vector<std::string>& row = table.rows[r];
        std::string key = Trimmed(row.front());
        if (key.empty())
            continue;
        if (row.size() > names.size() + 1)
            Log::Warning("Localization key '" + key + "' has more texts than the table has languages; the extra ones are ignored");
        // Sized by the languages, not by the row: with three languages, a row holding a key and
        // one text gets two empty ones, which Get treats as missing.
        std::vector<std::string> values(names.size());
        for (std::size_t c = 1; c < row.size() && c <= names.size(); ++c)
            values[c - 1] = std::move(row[c]);
        // The values are copied here, not moved, because they are still needed when the key exists
        // already.
        if (!texts.emplace(key, values).second) {
            Log::Warning("Localization key '" + key + "' appears twice; the later row is used");
            texts[key] = std::move(values);
        }
    }

    // The languages must be in place before ColumnOf and SelectLanguage, which search them.
    languages = std::move(names);
    rows = std::move(texts);
    englishColumn = ColumnOf(DEFAULT_LANGUAGE);
    SelectLanguage();
    ++revision;
    return true;
}

bool Localization::LoadShipped()
{
    auto bytes = engine.GetResources().LoadBytes(RESOURCE_NAME);
    if (!bytes) {
        Log::Warning("Could not find the shipped localization table");
        return false;
    }
    return LoadCsv(*bytes);
}

// Leaves the preference unwritten, so a table lacking the remembered language does not erase the
// player's choice.
void Localization::SelectLanguage()
{
    const std::string remembered = engine.Prefs().GetString(LANGUAGE_PREFERENCE_KEY);
    for (std::string_view wanted : { std::string_view(remembered), std::string_view(currentLanguage), std::string_view(DEFAULT_LANGUAGE) }) {
        // The check for an empty name keeps an unset preference from matching a column whose
        // header is blank.
        if (const int column = ColumnOf(wanted); !wanted.empty() && column >= 0) {
            currentColumn = column;
            currentLanguage = languages[static_cast<std::size_t>(column)];
            return;
        }
    }
    // Relies on LoadCsv having refused a table without languages.
    currentColumn = 0;
    currentLanguage = languages.front();
}

bool Localization::SetCurrentLanguage(std::string_view language)
{
    const int column = ColumnOf(language);
    if (column < 0) {
        Log::Warning("Unknown language '" + std::string(language) + "'; the language stays " + currentLanguage);
        return false;
    }
    currentColumn = column;
    currentLanguage = languages[static_cast<std::size_t>(column)];
    engine.Prefs().SetString(LANGUAGE_PREFERENCE_KEY, currentLanguage);
    engine.Prefs().Save();
    // Raised even when the language chosen is the one already in use.
    ++revision;
    return true;
}

std::string Localization::Get(std::string_view key) const
{
    const auto found = rows.find(std::string(key));
    if (found == rows.end())
        return std::string(key);
    const std::vector<std::string>& texts = found->second;
    // An empty text counts as missing: with nothing in the current column and "Play" in the
    // English one, the answer is "Play".
    if (currentColumn >= 0 && !texts[static_cast<std::size_t>(currentColumn)].empty())
        return texts[static_cast<std::size_t>(currentColumn)];
    if (englishColumn >= 0 && !texts[static_cast<std::size_t>(englishColumn)].empty())
        return texts[static_cast<std::size_t>(englishColumn)];
    return std::string(key);
}

std::string Localization::Fill(std::string text, std::string_view value)
{
    constexpr std::string_view PLACEHOLDER = "{0}";
    // Only the first placeholder is filled: "{0} of {0}" with the value 3 becomes "3 of {0}".
    if (const std::size_t at = text.find(PLACEHOLDER); at != std::string::npos)
        text.replace(at, PLACEHOLDER.size(), value);
    return text;
}

int Localization::ColumnOf(std::string_view language) const
{
    // When two columns differ only in letter case, the first one is taken.
    for (std::size_t c = 0; c < languages.size(); ++c)
        if (SameIgnoringCase(languages[c], language))
            return static_cast<int>(c);
    return -1;
}

} // namespace Velto::Platform
