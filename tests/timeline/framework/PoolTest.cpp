// The scene-object pool: taking free objects, growing when all are in use, parking, collecting,
// and objects a scene load took with it.

#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/Pool.h"
#include "timeline/framework/Templates.h"

#include <algorithm>

namespace Ovo {
namespace {

using Velto::Platform::Component;
using Velto::Platform::Engine;
using Velto::Platform::GameObject;

// Tests the pool with copies that carry a running number, so that a test can tell which object it
// was handed. SetUp writes the Pool asset and registers the templates before it adds the
// PoolInitiator, whose Awake builds the pools from them. Tests then draw objects with GetPool and
// look at the lists behind it. The active flag is the whole bookkeeping: an inactive object is
// free, an active one is in use. Several tests load a scene in between, to see which objects
// outlive it.
struct Marker final : Component {
    int id { 0 };
};

class PoolTest : public Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The tests rely on this order: NoteTransition is list 0 with three copies, NoteEffect is
        // list 1 and starts empty.
        WriteAsset("Pool", R"({"initData":[
            {"key":"NoteTransition","poolAmount":3,"source":"Note"},
            {"key":"NoteEffect","poolAmount":0,"source":"Effect"}]})");
        // Runs once for a copy, so ids follow the order of making: 1 to 3 at the start, 4 for the
        // first one added later.
        Templates::Current().Register("Note", [this](GameObject& object) { object.AddComponent<Marker>().id = ++made; });
        // The effect's template is made switched off, as a hidden effect would be.
        Templates::Current().Register("Effect", [](GameObject& object) {
            object.AddComponent<Marker>();
            object.SetActive(false);
        });
        initiator = &engine->CreateObject("PoolInitiator");
        initiator->AddComponent<PoolInitiator>();
    }

    // A reference to the live list, so its size and handles are current after later draws.
    std::vector<Pool::ObjectHandle>& Notes() { return Pool::Require().poolList.at(0); }

    int made { 0 };
    GameObject* initiator { nullptr };
};

TEST_F(PoolTest, InitialisationMakesTheInactiveCopiesThatSurviveSceneLoads)
{
    ASSERT_EQ(Notes().size(), 3u);
    for (const auto& note : Notes()) {
        // A handle turns false once its object is destroyed, which is what the check after the
        // scene load relies on.
        ASSERT_TRUE(note);
        EXPECT_FALSE(note->ActiveSelf());
        EXPECT_TRUE(note->SurvivesSceneLoad());
    }
    // The effect pool makes no copies at the start, so the last object made is the last note.
    EXPECT_EQ(Pool::Require().inst.Get(), Notes().back().Get());
    engine->RegisterScene("Empty", [](Engine&) {});
    engine->LoadSceneNow("Empty");
    EXPECT_TRUE(std::all_of(Notes().begin(), Notes().end(), [](const auto& note) { return static_cast<bool>(note); }));
}

TEST_F(PoolTest, APoolInUseGrowsByOneAndAFreedObjectIsTakenAgain)
{
    Marker* a = Pool::GetPool<Marker>(PoolList::NoteTransition);
    Marker* b = Pool::GetPool<Marker>(PoolList::NoteTransition);
    Marker* c = Pool::GetPool<Marker>(PoolList::NoteTransition);
    EXPECT_EQ((std::vector<int> { a->id, b->id, c->id }), (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE(a->GetGameObject().ActiveSelf() && b->GetGameObject().ActiveSelf() && c->GetGameObject().ActiveSelf());

    // With all three in use, the request makes a fourth copy, which joins the list and outlives
    // scene loads like the first ones.
    Marker* d = Pool::GetPool<Marker>(PoolList::NoteTransition);
    EXPECT_EQ(d->id, 4);
    EXPECT_EQ(Notes().size(), 4u);
    EXPECT_TRUE(d->GetGameObject().SurvivesSceneLoad());

    // Switching an object off is all it takes to give it back. It is now the one inactive object
    // among four, so the next draw must return it and not grow the list.
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(Pool::GetPool<Marker>(PoolList::NoteTransition), b);
    EXPECT_EQ(Notes().size(), 4u);
}

TEST_F(PoolTest, TheActiveFlagAppliesToAFreeObjectButANewCopyKeepsItsTemplatesState)
{
    // Handed out with the flag false, the object stays inactive and so still counts as free; the
    // caller has to activate it to keep it.
    Marker* free = Pool::GetPool<Marker>(PoolList::NoteTransition, false);
    EXPECT_EQ(free->id, 1);
    EXPECT_FALSE(free->GetGameObject().ActiveSelf());

    // The effect pool starts empty: each request makes a copy, switched off like its template.
    Marker* effect = Pool::GetPool<Marker>(PoolList::NoteEffect, true);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(Pool::Require().poolList.at(1).size(), 1u);
}

TEST_F(PoolTest, AnAmountBeyondAnyScreensUseIsCappedWithAMessageNamingTheEntry)
{
    Pool::Require().ReadAsset(Json::parse(R"({"initData":[
        {"key":"NoteTransition","poolAmount":2000000000,"source":"Note"},
        {"key":"NoteEffect","poolAmount":-4,"source":"Effect"}]})"));
    // Amounts are held between 0 and MAX_POOL_AMOUNT: 2000000000 comes down to the limit and -4
    // goes up to 0, with a logged message for either.
    EXPECT_EQ(Pool::Require().initData.at(0).poolAmount, Pool::MAX_POOL_AMOUNT);
    EXPECT_EQ(Pool::Require().initData.at(1).poolAmount, 0);
    EXPECT_TRUE(log.Contains("The Pool asset asks for 2000000000 copies of 'NoteTransition'; it gets 1024"));
    EXPECT_TRUE(log.Contains("copies of 'NoteEffect'; it gets 0"));
}

TEST_F(PoolTest, AKeyTheAssetDoesNotListRaisesAndMakesNothing)
{
    // Counted before and after, so a copy left behind by the failed request would show.
    const std::size_t objects = engine->Objects().size();
    EXPECT_THROW(Pool::GetPool<Marker>(PoolList::TimelineTransition), KeyNotFoundError);
    EXPECT_EQ(engine->Objects().size(), objects);
}

TEST_F(PoolTest, APositionedRequestPlacesTheObjectInTheWorld)
{
    Velto::Platform::Transform& placed = Pool::GetPool(PoolList::NoteTransition, Velto::Platform::Vec3 { 1, 2, 0 });
    EXPECT_EQ(placed.Position(), (Velto::Platform::Vec3 { 1, 2, 0 }));
    EXPECT_TRUE(placed.GetGameObject().ActiveSelf());
}

TEST_F(PoolTest, DisableAllParksEveryObjectUnderTheInitiatorSoNoSceneTakesItAway)
{
    GameObject& lane = engine->CreateObject("lane");
    // One drawn object hangs under a scene object, another stays where it was and the third is not
    // drawn. The first is the risky one: left under the lane, it would be destroyed along with it.
    Pool::GetPool<Marker>(PoolList::NoteTransition)->GetGameObject().SetParent(&lane);
    Pool::GetPool<Marker>(PoolList::NoteTransition);

    Pool::DisableAll();
    for (const auto& note : Notes()) {
        EXPECT_FALSE(note->ActiveSelf());
        EXPECT_EQ(note->Parent(), initiator);
    }
    engine->RegisterScene("Hub", [](Engine&) {});
    engine->LoadSceneNow("Hub");
    EXPECT_EQ(Notes().size(), 3u);
    EXPECT_TRUE(std::all_of(Notes().begin(), Notes().end(), [](const auto& note) { return static_cast<bool>(note); }));
}

TEST_F(PoolTest, AnObjectDestroyedWithItsSceneIsDroppedAndReplaced)
{
    engine->RegisterScene("Game", [](Engine& e) { e.CreateObject("lane"); });
    engine->RegisterScene("Hub", [](Engine&) {});
    engine->LoadSceneNow("Game");
    Marker* taken = Pool::GetPool<Marker>(PoolList::NoteTransition);
    const int lostId = taken->id;
    // Under a scene object, the copy loses the protection it was made with and is destroyed with
    // its parent.
    taken->GetGameObject().SetParent(engine->FindObject("lane"));
    engine->LoadSceneNow("Hub");

    std::vector<int> ids;
    // Copies 2 and 3 are left, so the three draws need one new copy, which brings the list back to
    // three.
    for (int i = 0; i < 3; ++i)
        ids.push_back(Pool::GetPool<Marker>(PoolList::NoteTransition)->id);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), lostId), 0);
    EXPECT_EQ(Notes().size(), 3u);
}

TEST_F(PoolTest, CollectPoolDeactivatesActiveObjectsInAWindowThatExcludedOnesWiden)
{
    struct Case {
        const char* name;
        std::vector<bool> active; // of the five objects
        int amount;
        std::vector<int> excluded; // ids the predicate keeps
        std::vector<bool> after;
    };
    // Objects 1 to 5 sit at places 0 to 4. With amount 2 and object 1 excluded, the window grows
    // from two places to three: 1 stays on, 2 and 3 go off. With object 1 already inactive, the
    // window stays at two places, so only 2 is switched off. An amount of 99 stops at the end of
    // the list, and -3 touches nothing.
    const Case cases[] = {
        { "the first two", { 1, 1, 1, 1, 1 }, 2, {}, { 0, 0, 1, 1, 1 } },
        { "a kept one widens the window", { 1, 1, 1, 1, 1 }, 2, { 1 }, { 1, 0, 0, 1, 1 } },
        { "an inactive one takes a place uncounted", { 0, 1, 1, 1, 1 }, 2, {}, { 0, 0, 1, 1, 1 } },
        { "more than the pool holds", { 1, 1, 1, 1, 1 }, 99, { 2, 4 }, { 0, 1, 0, 1, 0 } },
        { "nothing", { 1, 1, 1, 1, 1 }, -3, {}, { 1, 1, 1, 1, 1 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The pool is wholly free here, so five draws leave exactly five active objects. The first
        // round grows it from three to five, and later rounds reuse those.
        for (int i = 0; i < 5; ++i)
            Pool::GetPool<Marker>(PoolList::NoteTransition);
        for (int i = 0; i < 5; ++i)
            Notes()[i]->SetActive(test.active[i]);
        Pool::CollectPool<Marker>(PoolList::NoteTransition, test.amount,
            [&](Marker& marker) { return std::count(test.excluded.begin(), test.excluded.end(), marker.id) > 0; });
        std::vector<bool> after;
        for (int i = 0; i < 5; ++i)
            after.push_back(Notes()[i]->ActiveSelf());
        EXPECT_EQ(after, test.after);
        // Frees the objects for the next round; any still active would be passed over, and the
        // draws would grow the pool beyond five.
        Pool::DisableAll();
    }
}

TEST_F(PoolTest, AKeyListedTwiceIsAConfigurationErrorOfTheAsset)
{
    // SetUp has already built a pool from the valid asset, so a new start is needed for the faulty
    // one to be read. The template is registered anew for it as well.
    Boot();
    WriteAsset("Pool", R"({"initData":[{"key":"NoteEffect","poolAmount":1,"source":"Effect"},
                                       {"key":"NoteEffect","poolAmount":1,"source":"Effect"}]})");
    Templates::Current().Register("Effect", [](GameObject&) {});
    engine->CreateObject("PoolInitiator").AddComponent<PoolInitiator>();
    // The engine catches what Awake throws and logs it, so the test looks for the error in the log
    // and not for an exception.
    EXPECT_TRUE(log.Contains(Velto::Platform::LogLevel::Error,
        "Exception in PoolInitiator.Awake on 'PoolInitiator': The Pool asset lists the key 'NoteEffect' twice"));
}

} // namespace
} // namespace Ovo
