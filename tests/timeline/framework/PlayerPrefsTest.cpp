// The typed key-value store: the entries each operation touches, the stores HasKey, DeleteKey
// and DeleteAll go through, and the whole store through its file.

#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/File.h"
#include "timeline/framework/PlayerPrefs.h"

#include <functional>
#include <string>
#include <vector>

namespace Ovo {
namespace {

class PlayerPrefsTest : public Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The asset must be there before the first use of PlayerPrefs, because a record cannot be
        // opened without it. The log type is Info since a test below counts the messages about
        // created keys.
        WriteAsset("Device", R"({"logType":["Info"]})");
    }
};

TEST_F(PlayerPrefsTest, ARepeatedKeyIsWrittenEverywhereReadAtItsFirstAndDeletedAtItsLast)
{
    PrefsType::IntPrefs store;
    // Keys and Values run in parallel, an index joining a key to its value. The lists are filled
    // by hand because InitKey would not add "a" a second time.
    store.Keys = { "a", "b", "a" };
    store.Values = { 1, 2, 3 };
    // Reading stops at the first match, index 0, and so gives 1 and not 3.
    EXPECT_EQ(store["a"], 1);
    store.Set("a", 9);
    // Set writes to every match, here the indexes 0 and 2, and leaves the 2 of "b" as it was.
    EXPECT_EQ(store.Values, (std::vector<std::int32_t> { 9, 2, 9 }));
    // Set on the store itself does not add a missing key, and InitKey does not touch one that
    // exists.
    store.Set("c", 5);
    store.InitKey("b", 7);
    EXPECT_EQ(store.Keys, (std::vector<std::string> { "a", "b", "a" })) << "neither adds a key that is there";

    // The values are made different again so that the result shows which "a" was removed: the one
    // at index 2, with the value 3.
    store.Values = { 1, 2, 3 };
    store.Delete("a");
    EXPECT_EQ(store.Keys, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(store.Values, (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_TRUE(store.HasKey("b"));
    // Indexing never makes an entry; a missing key throws, unlike PlayerPrefs::GetInt, which
    // stores its default.
    EXPECT_THROW(store["c"], KeyNotFoundError);
    store.Clear();
    EXPECT_TRUE(store.Keys.empty() && store.Values.empty());
}

TEST_F(PlayerPrefsTest, AReadOfAMissingKeyStoresItsDefaultAndAWriteWins)
{
    // The key is missing, so the default 5 is returned and also stored, which is what the next two
    // checks look for.
    EXPECT_EQ(PlayerPrefs::GetInt("lives", 5), 5);
    EXPECT_TRUE(PlayerPrefs::instance().Int.HasKey("lives"));
    EXPECT_EQ(log.Count("[PlayerPrefs]Created key [lives]"), 1);
    PlayerPrefs::SetInt("lives", 7);
    // The stored 7 wins over the new default 9. Nothing is created by this read, so the count of
    // messages stays at one.
    EXPECT_EQ(PlayerPrefs::GetInt("lives", 9), 7);
    EXPECT_EQ(log.Count("[PlayerPrefs]Created key [lives]"), 1);

    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetBool("muted", true), true);
    EXPECT_EQ(PlayerPrefs::GetString("name", "ことり"), "ことり");
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetBool("muted", false);
    // An empty string is a value like the others: the read below must return it and not the
    // default "x".
    PlayerPrefs::SetString("name", "");
    // This key was never read before. SetString has to create it, although Set on a bare store
    // would ignore it.
    PlayerPrefs::SetString("new", "made");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetBool("muted", true), false);
    EXPECT_EQ(PlayerPrefs::GetString("name", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("new", "x"), "made");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAllGoThroughTheirOwnStores)
{
    // One row per store. put and holds go straight to the store, so that what HasKey and the
    // deletes do can be compared with what the store really contains.
    struct Case {
        const char* store;
        std::function<void(PlayerPrefs&)> put;
        std::function<bool(const PlayerPrefs&)> holds;
        bool foundByHasKey;
        bool keptByDeletes;
    };
    // Two rows differ from the rest. A key in Color32 is not found by HasKey but is removed by
    // both deletes; a key in Quaternion is neither found nor removed.
    const Case cases[] = {
        { "Int", [](PlayerPrefs& p) { p.Int.InitKey("k", 1); }, [](const PlayerPrefs& p) { return p.Int.HasKey("k"); }, true, false },
        { "Float", [](PlayerPrefs& p) { p.Float.InitKey("k", 1); }, [](const PlayerPrefs& p) { return p.Float.HasKey("k"); }, true, false },
        { "String", [](PlayerPrefs& p) { p.String.InitKey("k", "v"); }, [](const PlayerPrefs& p) { return p.String.HasKey("k"); }, true, false },
        { "Bool", [](PlayerPrefs& p) { p.Bool.InitKey("k", true); }, [](const PlayerPrefs& p) { return p.Bool.HasKey("k"); }, true, false },
        { "Vector2", [](PlayerPrefs& p) { p.Vector2.InitKey("k", {}); }, [](const PlayerPrefs& p) { return p.Vector2.HasKey("k"); }, true, false },
        { "Vector3", [](PlayerPrefs& p) { p.Vector3.InitKey("k", {}); }, [](const PlayerPrefs& p) { return p.Vector3.HasKey("k"); }, true, false },
        { "Sprite", [](PlayerPrefs& p) { p.Sprite.InitKey("k", {}); }, [](const PlayerPrefs& p) { return p.Sprite.HasKey("k"); }, true, false },
        { "Color", [](PlayerPrefs& p) { p.Color.InitKey("k", {}); }, [](const PlayerPrefs& p) { return p.Color.HasKey("k"); }, true, false },
        { "Color32", [](PlayerPrefs& p) { p.Color32.InitKey("k", {}); }, [](const PlayerPrefs& p) { return p.Color32.HasKey("k"); }, false, false },
        { "Quaternion", [](PlayerPrefs& p) { p.Quaternion.InitKey("k", {}); }, [](const PlayerPrefs& p) { return p.Quaternion.HasKey("k"); }, false,
            true },
    };
    PlayerPrefs& prefs = PlayerPrefs::instance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.store);
        test.put(prefs);
        EXPECT_EQ(PlayerPrefs::HasKey("k"), test.foundByHasKey);
        PlayerPrefs::DeleteKey("k");
        EXPECT_EQ(test.holds(prefs), test.keptByDeletes);
        // The key is put back for DeleteAll, since DeleteKey has removed it from all stores but
        // Quaternion. There InitKey finds it and changes nothing.
        test.put(prefs);
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(test.holds(prefs), test.keptByDeletes);
        // Both deletes leave Quaternion as it is, so it is emptied by hand to let no key outlive
        // its row.
        prefs.Quaternion.Clear();
    }
}

TEST_F(PlayerPrefsTest, EveryStoreComesBackFromItsFileAsOneObjectPerStore)
{
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("name", "ことり");
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetBool("muted", true);
    PlayerPrefs& prefs = PlayerPrefs::instance();
    prefs.Quaternion.InitKey("turn", { 0, 0, 0.7071068f, 0.7071068f });
    prefs.Vector2.InitKey("offset", { 1.5f, -2 });
    prefs.Vector3.InitKey("spot", { 1, 2, 3 });
    prefs.Sprite.InitKey("avatar", { "Sprites/note" });
    prefs.Color.InitKey("tint", { 1, 0.5f, 0.25f, 1 });
    prefs.Color32.InitKey("flash", { 255, 128, 0, 255 });
    // Save is not called in this test, so quitting has to write the file that is read next.
    engine->Quit();

    const std::string text = Detail::ReadRecordText(data / "(PlayerPrefs).qv");
    // A search with rfind from position 0 can match only at the start of the text, which makes
    // this a test of the prefix: Int comes first and String second.
    EXPECT_EQ(text.rfind(R"({"Int":{"Keys":["level"],"Values":[3]},"String":{"Keys":)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("Float":{"Keys":["volume"],"Values":[0.1]})"), std::string::npos) << text;

    // A new start, after which the values have to come from the file. The instance is fetched
    // again and the earlier reference is no longer used.
    Boot();
    const PlayerPrefs& back = PlayerPrefs::instance();
    // The defaults given in these four reads differ from the stored values, so a key lost on the
    // way would show as 0, an empty name or false.
    EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "ことり");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetBool("muted", false), true);
    EXPECT_EQ(back.Quaternion["turn"], (Quaternion { 0, 0, 0.7071068f, 0.7071068f }));
    EXPECT_EQ(back.Vector2["offset"], (Velto::Platform::Vec2 { 1.5f, -2 }));
    EXPECT_EQ(back.Vector3["spot"], (Velto::Platform::Vec3 { 1, 2, 3 }));
    EXPECT_EQ(back.Sprite["avatar"].name, "Sprites/note");
    EXPECT_EQ(back.Color["tint"], (Velto::Platform::Color { 1, 0.5f, 0.25f, 1 }));
    EXPECT_EQ(back.Color32["flash"], (Color32 { 255, 128, 0, 255 }));
}

} // namespace
} // namespace Ovo
