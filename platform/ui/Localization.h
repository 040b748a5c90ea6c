#pragma once
// The UI toolkit's localization table: texts by key, one column per language, and the
// language the player chose. An engine service, made on first use by Of(engine); the table is
// loaded from the CSV bytes of the shipped "Localization" resource at start-up.
//
// The table's first row names the languages ("Key,English,Vietnamese,..."); every other row is
// a key followed by its text in each language. A text missing in the current language falls
// back to English, and a key missing altogether answers the key itself, so an untranslated
// screen still reads.
//
// The chosen language is remembered between runs in the engine's preferences under
// LANGUAGE_PREFERENCE_KEY, saved as soon as it changes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Velto::Platform {

class Engine;

class Localization {
public:
    static constexpr const char* LANGUAGE_PREFERENCE_KEY = "ui.language";
    static constexpr const char* DEFAULT_LANGUAGE = "English";
    static constexpr const char* RESOURCE_NAME = "Localization";

    explicit Localization(Engine& engine) : engine(engine) {}
    static Localization& Of(Engine& engine);

    // Replaces the table (nothing is merged) and selects the remembered language, else the
    // current one, else English, else the first column. A table without a header naming at
    // least one language is refused with an error and the old table stays; rows that cannot be
    // read are skipped with a warning. Answers whether the table was taken.
    bool LoadCsv(std::span<const std::uint8_t> bytes);
    bool LoadCsv(std::string_view text);
    // Loads the shipped table; false (with a warning) when it is missing.
    bool LoadShipped();

    bool Loaded() const { return !languages.empty(); }
    const std::vector<std::string>& Languages() const { return languages; }
    const std::string& CurrentLanguage() const { return currentLanguage; }
    // Matches the table's language names ignoring letter case and stores the table's spelling.
    // An unknown name changes nothing and answers false.
    bool SetCurrentLanguage(std::string_view language);

    // The text of the key in the current language, with the fallbacks above.
    std::string Get(std::string_view key) const;
    bool HasKey(std::string_view key) const { return rows.contains(std::string(key)); }
    // The key's text with its first "{0}" replaced by the value; a text without one is shown as
    // it stands, so a translation may leave the value out.
    std::string Format(std::string_view key, std::string_view value) const { return Fill(Get(key), value); }
    static std::string Fill(std::string text, std::string_view value);

    // Grows by one whenever the texts shown could have changed (a new table or language), so a
    // label can tell cheaply whether to fetch its text again.
    std::uint64_t Revision() const { return revision; }

private:
    int ColumnOf(std::string_view language) const; // -1 when absent
    void SelectLanguage();

    Engine& engine;
    std::vector<std::string> languages;                             // in column order
    std::unordered_map<std::string, std::vector<std::string>> rows; // key -> text per language
    std::string currentLanguage;
    int currentColumn { -1 };
    int englishColumn { -1 };
    std::uint64_t revision { 0 };
};

} // namespace Velto::Platform
