// The song row and the song list: lock states, marks, numbering around the house cards, one
// song per showing, the lives pop-up when no life is left, locked songs that never start, and
// buying a song with diamonds (once).

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "progression/AchievementHelper.h"
#include "progression/SongNames.h"
#include "tests/tilegame/screens/progress/ScreensFixture.h"
#include "tilegame/screens/menus/MessageBoxController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/SongPlay.h"

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

// Opens the song list on a catalog each test sets up first, then compares what the rows show, or
// what a tap does, with the player's stars, lives and diamonds. Stars and the catalog are set
// before the list opens, while the wallet can also change under an open list. Taps are made by
// calling the view's or the row's handler directly, and a frame is stepped before a message box is
// read. The box is then answered through its controller, and the result is checked in the profile,
// the event log and the row itself.
class SongListTest : public ScreensTest {
protected:
    void OpenSongList()
    {
        SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
        Step();
    }
    // Needs the song list opened beforehand, since the scene root is dereferenced without a check.
    SongListView& View() { return *Kit().SceneRoot("SongList")->GetComponentInChildren<SongListView>(); }
    SongItemView& FirstRowItem() { return *View().listSongItemViews.front().Get(); }
    // Counts the marks that are both active and on, so a mark left on inside a hidden row of marks
    // is not lit. The number of active marks is added to shown, not assigned, so the caller must
    // set it to zero before each count.
    static int LitMarks(const std::vector<Platform::Handle<Platform::ToggleMark>>& marks, int* shown = nullptr)
    {
        int lit = 0;
        for (const auto& mark : marks) {
            if (mark->GetGameObject().ActiveSelf() && shown)
                ++*shown;
            lit += mark->GetGameObject().ActiveSelf() && mark->IsOn();
        }
        return lit;
    }
};

struct LockCase {
    const char* name;
    // -1 stands for a song that stars never open; 0 is open from the start.
    int starsToUnlock;
    int totalStars;
    bool bought;
    bool locked;
    const char* missing; // before the localized words; null when the text is empty
};

// Each case sets one song's star threshold against a star total, with or without an earlier
// purchase, and expects the row's two groups and IsSongPlayable to agree on the outcome.
class SongItemLockTest : public SongListTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SongItemLockTest, ShowsLockMissingStarsAndPrice)
{
    const LockCase& c = GetParam();
    SongDataModel song = Song(1, c.starsToUnlock, 25);
    SetCatalog({ song });
    // The stars go to songs outside the catalog, so the row under test has no result of its own
    // and its star marks must stay unlit.
    GiveStars(c.totalStars);
    // Puts the song straight into the bought list, before the row is built, so no diamonds are
    // involved.
    if (c.bought)
        ProfileHelper::Instance().ListBoughtSongs()->push_back(song.storeID);
    OpenSongList();

    SongItemView& item = FirstRowItem();
    ASSERT_EQ(item.Model().storeID, song.storeID);
    EXPECT_EQ(item.lockedGroup->ActiveSelf(), c.locked);
    EXPECT_EQ(item.unlockedGroup->ActiveSelf(), !c.locked);
    EXPECT_EQ(IsSongPlayable(song), !c.locked);
    if (c.locked) {
        const std::string words = Platform::Localization::Of(*engine).Get("deficientstarunlocksongs");
        // With 7 of 10 stars the text is "3" followed by the localized words. A song sold only for
        // diamonds has no star count to name, so its text must be empty.
        EXPECT_EQ(item.lblDeficientStar->text, c.missing ? std::string(c.missing) + words : std::string());
        EXPECT_EQ(item.priceRuby->text, "x 25");
        EXPECT_EQ(LitMarks(item.starImages), 0);
    }
}

// The cases sit around the threshold: 7 of 10 stars is locked, exactly 10 of 10 is open, and a
// purchase opens the song at 7. Thirty stars still do not open the song with -1.
INSTANTIATE_TEST_SUITE_P(Songs, SongItemLockTest,
    ::testing::Values(LockCase { "FreeSong", 0, 0, false, false, nullptr }, LockCase { "OnlyForDiamonds", -1, 30, false, true, nullptr },
        LockCase { "ThreeStarsShort", 10, 7, false, true, "3" }, LockCase { "BoughtBeforeItsStars", 10, 7, true, false, nullptr },
        LockCase { "StarsReached", 10, 10, false, false, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

// The first song has three stars and a crown, the second two stars and no crown. Crowns replace
// the stars completely: the first row shows no star marks at all, while the second shows three
// with two lit.
TEST_F(SongListTest, ARowShowsCrownsOnceItHasOneElseItsStars)
{
    SetCatalog({ Song(1, 0), Song(2, 0) });
    HighScoreManager& scores = HighScoreManager::Instance();
    scores.UpdateHighScore("song-1", 300, ScoreType::Score);
    scores.UpdateHighScore("song-1", 3, ScoreType::Star);
    scores.UpdateHighScore("song-1", 1, ScoreType::Crown);
    scores.UpdateHighScore("song-2", 120, ScoreType::Score);
    scores.UpdateHighScore("song-2", 2, ScoreType::Star);
    OpenSongList();

    std::vector<SongItemView*> rows;
    for (auto& item : View().listSongItemViews)
        if (item->HasModel() && item->GetGameObject().ActiveInHierarchy())
            rows.push_back(item.Get());
    ASSERT_GE(rows.size(), 2u);
    int starsShown = 0, crownsShown = 0;
    EXPECT_EQ(LitMarks(rows[0]->crownImages, &crownsShown), 1);
    EXPECT_EQ(LitMarks(rows[0]->starImages, &starsShown), 0);
    EXPECT_EQ(starsShown, 0);
    // LitMarks adds to these counters, so they start again from zero for the second row.
    starsShown = crownsShown = 0;
    EXPECT_EQ(LitMarks(rows[1]->starImages, &starsShown), 2);
    EXPECT_EQ(starsShown, 3);
    EXPECT_EQ(LitMarks(rows[1]->crownImages, &crownsShown), 0);
    EXPECT_EQ(crownsShown, 0);
}

TEST_F(SongListTest, HouseCardsAtThreeAndTenNumberTwentySongsWithoutGaps)
{
    std::vector<SongDataModel> songs;
    for (int i = 1; i <= 20; ++i)
        songs.push_back(Song(i, 0));
    SetCatalog(songs);
    // Each entry is the number of the song the card stands before. The card before song 3 lands at
    // position 2, and the one before song 10 at position 10, because the first card has already
    // pushed the songs down by one.
    GameManager::Instance().GameConfigs().indexNativeAds = { 3, 10 };
    OpenSongList();

    SongListView& view = View();
    // Twenty songs and two cards make 22 rows. Positions run downwards from 0, so the last one is
    // -21.
    EXPECT_EQ(view.itemScrollList->Count(), 22);
    EXPECT_EQ(view.limmitItemScroll, -21);
    // One row object is filled for every position in turn, so it must switch cleanly between card
    // and song as a reused row does while scrolling.
    Platform::GameObject& row = *view.itemScrollList->RowObjects().front();
    SongItemView& item = *row.Find("Song")->GetComponent<SongItemView>();
    std::vector<int> numbers;
    std::vector<int> adverts;
    for (int k = 0; k >= view.limmitItemScroll; --k) {
        view.OnSongItemNeedInitialized(row, 0, k);
        if (row.Find("Advert")->ActiveSelf()) {
            adverts.push_back(-k);
            continue;
        }
        numbers.push_back(item.Index());
        // Index counts songs from 1 and leaves the cards out: position 3, just after the first
        // card, is song 3, and position 11, just after the second, is song 10.
        EXPECT_EQ(item.Model().storeID, "song-" + std::to_string(item.Index()));
    }
    EXPECT_EQ(adverts, (std::vector<int> { 2, 10 }));
    ASSERT_EQ(numbers.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(numbers[static_cast<std::size_t>(i)], i + 1);
    EXPECT_TRUE(view.isSpawnEmptyObj) << "the last row makes room below it";
    EXPECT_FALSE(row.Find("Advert/Name")->GetComponent<Platform::Label>()->text.empty());
}

TEST_F(SongListTest, OneSongPerShowingAndAgainAfterComingBack)
{
    SetCatalog({ Song(1, 0), Song(2, 0) });
    OpenSongList();
    SongListView& view = View();
    view.OnSongItemClicked(Song(1, 0));
    // This tap comes while the first song is already chosen, so it must neither replace the
    // session's song nor log a second play.
    view.OnSongItemClicked(Song(2, 0));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "song-1");
    EXPECT_EQ(log.Count("Play song in SONG LIST"), 1);
    EXPECT_FALSE(view.ShouldProcessSongItemClick());

    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    OpenSongList();
    // The same view reference is used after the trip to the home screen: showing the list again is
    // what frees the tap.
    EXPECT_TRUE(view.ShouldProcessSongItemClick());
    view.OnSongItemClicked(Song(2, 0));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "song-2");
}

TEST_F(SongListTest, WithoutLivesATapOffersLivesAndALockedSongNeverStarts)
{
    SetCatalog({ Song(1, 0), Song(2, 50) });
    OpenSongList();
    SongListView& view = View();
    // Lives are taken away only now, so the tap itself has to look at the current count.
    SetWallet(0, 100);
    view.OnSongItemClicked(Song(1, 0));
    view.OnSongItemClicked(Song(1, 0));
    Step();
    EXPECT_EQ(Kit().OpenPopups(), std::vector<std::string> { "LivesPopup" }) << "one offer, however many taps";
    // A tap that only led to the offer does not use up the showing's one song.
    EXPECT_TRUE(view.ShouldProcessSongItemClick());
    EXPECT_EQ(log.Count("Play song in SONG LIST"), 0);

    SceneManager::Instance().CloseScene();
    // With lives restored, the missing 50 stars are the only thing left to stop the song.
    SetWallet(5, 100);
    view.OnSongItemClicked(Song(2, 50));
    EXPECT_EQ(log.Count("Play song in SONG LIST"), 0) << "a locked song must not start";
    EXPECT_TRUE(view.ShouldProcessSongItemClick()) << "a tap on a locked row leaves the next tap free";
}

// The message box on top, with its controller: what it says and its two buttons' words.
struct ShownBox {
    std::string message, first, second;
};

class SongBuyTest : public SongListTest {
protected:
    // Null when no message box is open, which the tests also use to see that one has closed.
    MessageBoxController* Box() { return Controller<MessageBoxController>(Scenes::MessageBoxPopup); }
    ShownBox Shown()
    {
        MessageBoxController* box = Box();
        // Without a box all three texts are empty. A check that the second button has no words
        // would pass then too, so the tests check the message along with it.
        if (!box || !box->data)
            return {};
        return { box->data->message, box->data->messageYes, box->data->messageNo };
    }
    std::string Text(const char* key) { return Platform::Localization::Of(*engine).Get(key); }
};

TEST_F(SongBuyTest, TheQuestionAndTheLockedHintNameTheSongInThePlayersLanguage)
{
    ASSERT_TRUE(Platform::Localization::Of(*engine).SetCurrentLanguage("Japanese"));
    SongDataModel round = Song(1, 50, 30);
    round.name = "Frère Jacques";
    SetCatalog({ round });
    OpenSongList();
    SongItemView& item = FirstRowItem();
    // 70 diamonds cover the price of 30, so the row asks the question instead of reporting a
    // shortage.
    SetWallet(5, 70);
    item.OnSongBuyItemClicked();
    Step();
    // Finding the text at position 0 makes this a check of how the message begins. The question
    // puts the title in Japanese brackets, while the hint below gives it a line of its own.
    EXPECT_EQ(Shown().message.rfind("「フレール・ジャック」", 0), 0u) << Shown().message;
    // Yes is the cancel button in this question, so the song stays locked and the hint can follow.
    Box()->OnYesButtonClicked();
    Step();
    ShowLockedSongHint(item);
    Step();
    EXPECT_EQ(Shown().message.rfind("フレール・ジャック\n", 0), 0u) << Shown().message;
}

TEST_F(SongBuyTest, BuyingAsksFirstSaysWhenDiamondsAreShortAndHappensOnce)
{
    SetCatalog({ Song(1, 50, 30) });
    OpenSongList();
    SongItemView& item = FirstRowItem();
    ASSERT_TRUE(item.lockedGroup->ActiveSelf());
    const int playedBefore = AchievementHelper::Instance().AchievementManager().GetPropertyValue("numSongPlayed");

    // Too few: nothing spent, and the player is told where diamonds come from.
    SetWallet(5, 29);
    item.OnSongBuyItemClicked();
    Step();
    const ShownBox shortOf = Shown();
    EXPECT_EQ(shortOf.message, Text("pu_not_enough_diamonds") + "\n" + Text("pu_diamonds_where"));
    EXPECT_EQ(shortOf.first, Text("btn_ok"));
    EXPECT_TRUE(shortOf.second.empty());
    Box()->OnYesButtonClicked();
    Step();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 29);
    EXPECT_TRUE(ProfileHelper::Instance().ListBoughtSongs()->empty());

    // Enough: asked first; Cancel spends nothing, Buy buys.
    SetWallet(5, 70);
    item.OnSongBuyItemClicked();
    Step();
    const ShownBox question = Shown();
    EXPECT_EQ(question.message, "Buy Song 1 for 30 diamonds?");
    EXPECT_EQ(question.first, Text("btn_cancel"));
    EXPECT_EQ(question.second, Text("btn_buy"));
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 70) << "nothing spent before the answer";
    // The buttons' roles are easy to mix up: Yes carries the word for cancel, and No carries the
    // word for buy.
    Box()->OnYesButtonClicked();
    Step();
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 70);
    EXPECT_TRUE(item.lockedGroup->ActiveSelf());
    item.OnSongBuyItemClicked();
    Step();
    Box()->OnNoButtonClicked();
    Step();
    // 70 less the price of 30; the cancelled question before it took nothing.
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 40);
    EXPECT_EQ(*ProfileHelper::Instance().ListBoughtSongs(), std::vector<std::string> { "song-1" });
    EXPECT_FALSE(item.lockedGroup->ActiveSelf());
    // Buying the song counts as one play in the achievements.
    EXPECT_EQ(AchievementHelper::Instance().AchievementManager().GetPropertyValue("numSongPlayed"), playedBefore + 1);
    // The song is already in the bought list, so the call returns false and the wallet stays at
    // 40.
    EXPECT_FALSE(BuySong(item)) << "a second buy before the row redraws costs nothing";
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 40);
}

TEST_F(SongListTest, RowsNameCatalogSongsInThePlayersLanguageAndOwnFilesAsTheyAre)
{
    Platform::Localization& texts = Platform::Localization::Of(*engine);
    if (!texts.Loaded())
        texts.LoadShipped();
    ASSERT_TRUE(texts.SetCurrentLanguage("Japanese"));
    SongDataModel round = Song(1, 0);
    round.name = "Frère Jacques";
    round.author = "Traditional";
    SetCatalog({ round });
    OpenSongList();

    SongItemView& item = FirstRowItem();
    EXPECT_EQ(item.lbSongTitle->text, "フレール・ジャック");
    EXPECT_EQ(item.lbAuthor->text, "民謡");

    // A file the player dropped is named after the file, even a name that is also a key.
    SongDataModel own = round;
    // The prefix on the store ID is what marks a song as the player's own. The author here is a
    // real text key, yet it must come back unchanged.
    own.storeID = std::string(LOCAL_SONG_KEY_PREFIX) + "spring-0000abcd";
    own.name = "Spring";
    own.author = "btn_ok";
    EXPECT_EQ(ShownTitle(*engine, own), "Spring");
    EXPECT_EQ(ShownAuthor(*engine, own), "btn_ok");
}

struct HintCase {
    const char* name;
    int starsToUnlock;
    int diamonds;
    const char* opens; // after the title's line
    bool offersToBuy;
};

class LockedRowHintTest : public SongBuyTest, public ::testing::WithParamInterface<HintCase> {};

// A tap on a locked row says what opens it, and offers to buy it when the diamonds are there.
TEST_P(LockedRowHintTest, ATapOnALockedRowSaysWhatOpensIt)
{
    const HintCase& c = GetParam();
    SetCatalog({ Song(1, c.starsToUnlock, 20) });
    // With three stars given, thresholds of 10 and 4 leave 7 and 1 missing, which covers both the
    // plural and the singular wording.
    GiveStars(3);
    SetWallet(5, c.diamonds);
    OpenSongList();
    SongItemView& item = FirstRowItem();
    ASSERT_TRUE(item.lockedGroup->ActiveSelf());
    item.OnSongItemClicked();
    Step();
    EXPECT_EQ(Kit().CurrentScreen(), "SongList") << "a locked song does not start";
    const ShownBox hint = Shown();
    const std::string opens = std::string("Song 1\n") + c.opens;
    if (c.offersToBuy) {
        EXPECT_EQ(hint.message, opens);
        EXPECT_EQ(hint.second, Text("btn_buy"));
        // No is the buy button here as well, and the purchase goes through without a further
        // question.
        Box()->OnNoButtonClicked();
        Step();
        EXPECT_TRUE(IsBought("song-1"));
        EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), c.diamonds - 20);
    } else {
        EXPECT_EQ(hint.message, opens + "\n" + Text("pu_diamonds_where"));
        EXPECT_TRUE(hint.second.empty());
    }
}

// The price is 20 throughout, so 25 diamonds bring the offer and 19 do not. The line on what opens
// the song stays the same when diamonds are short; only the advice on where to get them is added.
INSTANTIATE_TEST_SUITE_P(Hints, LockedRowHintTest,
    ::testing::Values(HintCase { "StarsOrDiamonds", 10, 25, "7 more stars, or 20 diamonds", true },
        HintCase { "OneStar", 4, 25, "1 more star, or 20 diamonds", true }, HintCase { "OnlyBought", -1, 25, "Opens for 20 diamonds", true },
        HintCase { "TooFewDiamonds", 10, 19, "7 more stars, or 20 diamonds", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velto::Testing
