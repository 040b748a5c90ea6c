/*
 * Checks the path of a text from CSV source to screen: SplitCsv cuts the source into rows,
 * Localization keeps them by key and language, and LocalizedLabel shows the current text. Most
 * tests load the small table below, choose a language and look up keys; one reads the table
 * shipped with the game. The chosen language lives in the engine's preferences and outlasts a
 * Boot, while the table has to be loaded again.
 */
#include "platform/render/Label.h"
#include "platform/ui/CsvRows.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {

// Holds the awkward cases together: a UTF-8 byte order mark, CRLF line ends, a comma, doubled
// quotes and a line break inside quotes, empty cells, a blank line and a row with too few cells.
// The K after \xBF matters, since a hex escape takes in all hex digits that follow; a header
// starting with A to F would be swallowed by it.
constexpr const char* TABLE = "\xEF\xBB\xBFKey,English,Vietnamese,Japanese\r\n"
                              "btn_ok,OK,OK,OK\r\n"
                              "btn_back,Back,Quay lại,戻る\r\n"
                              "greeting,\"Hello, player\",\"Xin chào, \"\"bạn\"\"\",\"こんにちは\n二行目\"\r\n"
                              "untranslated,Only in English,,\r\n"
                              "\r\n"
                              "short,Short\r\n"
                              "lives,{0} lives left,Còn {0} mạng,残り{0}\r\n"
                              "twice,{0} of {0},,\r\n";

} // namespace

class LocalizationTest : public EngineTest {
protected:
    // Looked up on each call and not kept, because Boot replaces the engine and a stored reference
    // would go stale.
    Localization& Table() { return Localization::Of(*engine); }
};

TEST(CsvRowsTest, QuotesCommasLineBreaksAndEmptyLines)
{
    // The blank line gives no row, two commas at a line's end give two empty cells, and the last
    // row counts without a line break and keeps its spaces.
    const CsvRows table = SplitCsv("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\n\"two\nlines\",,\n last ");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string> { "a", "b,c", "say \"hi\"" }));
    EXPECT_EQ(table.rows[1], (std::vector<std::string> { "two\nlines", "", "" }));
    EXPECT_EQ(table.rows[2], (std::vector<std::string> { " last " }));
    EXPECT_FALSE(table.endedInsideQuotes);
    EXPECT_TRUE(SplitCsv("key,\"never closed").endedInsideQuotes);
}

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageWithFallbacksToEnglishThenTheKey)
{
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    // The key column is not a language, so four header cells give three names.
    EXPECT_EQ(Table().Languages(), (std::vector<std::string> { "English", "Vietnamese", "Japanese" }));
    EXPECT_EQ(Table().CurrentLanguage(), "English");
    EXPECT_EQ(Table().Get("greeting"), "Hello, player");

    // Letter case does not matter; the table's spelling is kept.
    ASSERT_TRUE(Table().SetCurrentLanguage("japanese"));
    EXPECT_EQ(Table().CurrentLanguage(), "Japanese");
    struct Case {
        const char* key;
        const char* expected;
    };
    // In order: a translated text, one with a line break, an empty cell, a missing cell and a
    // missing key. The empty and the missing cell both fall back to English; an unknown key comes
    // back as itself.
    for (const Case& c : { Case { "btn_back", "戻る" }, Case { "greeting", "こんにちは\n二行目" }, Case { "untranslated", "Only in English" },
             Case { "short", "Short" }, Case { "no_such_key", "no_such_key" } })
        EXPECT_EQ(Table().Get(c.key), c.expected) << c.key;

    ASSERT_TRUE(Table().SetCurrentLanguage("Vietnamese"));
    EXPECT_EQ(Table().Get("greeting"), "Xin chào, \"bạn\"");
}

TEST_F(LocalizationTest, FormatFillsTheFirstPlaceOfTheChosenLanguage)
{
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    ASSERT_TRUE(Table().SetCurrentLanguage("Japanese"));
    EXPECT_EQ(Table().Format("lives", "3"), "残り3");
    EXPECT_EQ(Table().Format("twice", "3"), "3 of {0}");      // through the English fallback
    EXPECT_EQ(Table().Format("btn_back", "3"), "戻る");       // no place: shown as it stands
    EXPECT_EQ(Localization::Fill("{0}{0}", "{0}"), "{0}{0}"); // a value that looks like a place is not filled again
}

TEST_F(LocalizationTest, UnknownLanguageChangesNothing)
{
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    ASSERT_TRUE(Table().SetCurrentLanguage("Vietnamese"));
    // An unchanged revision shows that a refused language does not count as a change.
    const auto revision = Table().Revision();
    EXPECT_FALSE(Table().SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Table().CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(Table().Revision(), revision);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown language 'Klingon'"));
}

TEST_F(LocalizationTest, ChosenLanguageIsRememberedAcrossRuns)
{
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    // Typed in capitals on purpose: what is stored is the table's spelling, as the preference
    // check below shows.
    ASSERT_TRUE(Table().SetCurrentLanguage("JAPANESE"));
    Boot();
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    EXPECT_EQ(Table().CurrentLanguage(), "Japanese");
    EXPECT_EQ(engine->Prefs().GetString(Localization::LANGUAGE_PREFERENCE_KEY), "Japanese");

    // A new table without the remembered language starts in English.
    Boot();
    // Japanese is still the stored choice, but this header lacks it.
    ASSERT_TRUE(Table().LoadCsv(std::string_view("Key,English,Korean\nbtn_ok,OK,확인\n")));
    EXPECT_EQ(Table().CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, BadTablesAreRefusedOrReadAsFarAsTheyGo)
{
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    // No text, blank lines only, and a header with a key column but no language. All three are
    // refused before the loaded table is touched.
    for (const char* bad : { "", "\r\n\r\n", "Key\nbtn_ok\n" }) {
        EXPECT_FALSE(Table().LoadCsv(std::string_view(bad)));
        EXPECT_EQ(Table().Get("btn_back"), "Back") << "the old table stays";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization table has no header"));

    // Faults inside the rows do not refuse the table: the later of two equal keys wins, and a
    // quoted text cut off by the end is kept as far as it goes. Both leave a warning.
    ASSERT_TRUE(Table().LoadCsv(std::string_view("Key,English\na,first\na,second\n,no key\nb,\"cut short")));
    EXPECT_EQ(Table().Get("a"), "second");
    EXPECT_EQ(Table().Get("b"), "cut short");
    EXPECT_FALSE(Table().HasKey("btn_back")) << "a new table replaces, it does not merge";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "appears twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ends inside a quoted text"));
}

TEST_F(LocalizationTest, ShippedTableHasEveryKeyInTheFiveLanguages)
{
    ASSERT_TRUE(Table().LoadShipped());
    const std::vector<std::string> languages { "English", "Vietnamese", "Russian", "Japanese", "Korean" };
    ASSERT_EQ(Table().Languages(), languages);
    // The raw rows are read as well, because Get would hide an empty cell behind its English
    // fallback.
    auto text = engine->GetResources().LoadText(Localization::RESOURCE_NAME);
    ASSERT_TRUE(text);
    const CsvRows rows = SplitCsv(*text);
    // Guards the loop below, which would pass without checking anything on a table with a header
    // alone.
    ASSERT_GT(rows.rows.size(), 20u);
    for (std::size_t r = 1; r < rows.rows.size(); ++r) {
        const auto& row = rows.rows[r];
        // One cell for the key and one for each language. This must hold before the inner loop,
        // which uses the cell's index to name the language and would run past the list on a longer
        // row.
        ASSERT_EQ(row.size(), languages.size() + 1) << row.front();
        for (std::size_t c = 1; c < row.size(); ++c)
            EXPECT_FALSE(row[c].empty()) << row.front() << " in " << languages[c - 1];
    }
    // HasKey is asked and not Get, which answers a missing key with the key itself.
    for (const char* key : { "btn_ok", "btn_cancel", "btn_back", "btn_retry", "loading", "maingame_downloading", "maingame_preparing",
             "er_download_song_failed", "er_parse_song_failed", "pu_exit_title", "pu_exit_btn_no", "pu_exit_btn_yes", "pu_continue_encourage1",
             "pu_continue_supportive2", "lang_korean" })
        EXPECT_TRUE(Table().HasKey(key)) << key;
    // Texts joined around a number keep their spaces.
    EXPECT_EQ(Table().Get("pu_continue_encourage1") + "12" + Table().Get("pu_continue_encourage2"), "Only 12 more points to beat your best!");
}

TEST_F(LocalizationTest, LocalizedLabelFollowsTheLanguageAndTheTable)
{
    ASSERT_TRUE(Table().LoadCsv(std::string_view(TABLE)));
    GameObject& root = Ui::CreateRoot(*engine, "screen");
    LocalizedLabel& back = Ui::CreateLabel(root, "back", Ui::Key { "btn_back" }, 30, Color::White());
    // Setting the affixes rewrites the text at once; a change of language reaches the label on the
    // next step.
    back.SetAffixes("< ", "");
    Label& label = *back.GetGameObject().GetComponent<Label>();
    EXPECT_EQ(label.text, "< Back");

    Table().SetCurrentLanguage("Japanese");
    Step();
    EXPECT_EQ(label.text, "< 戻る");

    // Off while the language changes, it catches up when shown again.
    back.GetGameObject().SetActive(false);
    Table().SetCurrentLanguage("Vietnamese");
    Step();
    EXPECT_EQ(label.text, "< 戻る");
    // No step is needed here: becoming active is enough to refresh the text.
    back.GetGameObject().SetActive(true);
    EXPECT_EQ(label.text, "< Quay lại");

    // Vietnamese stays chosen because the new table has it too, so only the text changes.
    Table().LoadCsv(std::string_view("Key,English,Vietnamese\nbtn_back,Back,Trở về\n"));
    Step();
    EXPECT_EQ(label.text, "< Trở về");
}
