// The four single-instance patterns: which instance wins, what survives a scene load, and that
// set-up and its log line happen once per engine.

#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/Pool.h"
#include "timeline/framework/ScriptableSingleton.h"
#include "timeline/framework/Singleton.h"
#include "timeline/framework/Templates.h"

namespace Ovo {
namespace {

using Velto::Platform::Component;
using Velto::Platform::Engine;
using Velto::Platform::GameObject;

struct Hud final : Singleton<Hud> {};

struct Relay final : Scripton<Relay> {};

struct Tuning final : ScriptableSingleton<Tuning> {
    int speed { 0 };
    int initialized { 0 };
    // at() throws when the key is missing and get<int>() when the value is not a number, which is
    // how {"speed": "fast"} comes to count as damaged in the last test.
    void ReadAsset(const Json& asset) override { speed = asset.at("speed").get<int>(); }
    void OnInitialized() override
    {
        ScriptableSingleton::OnInitialized();
        ++initialized;
    }
};

// Counts the Start calls of the scene object it sits on.
struct StartCounter final : Component {
    // Being static, the count outlives scenes and engines, so a test must set it to 0 before
    // relying on it.
    static inline int starts = 0;
    void Start() override { ++starts; }
};

class SingletonTest : public Testing::FrameworkTest {};

TEST_F(SingletonTest, TheLatestSingletonWinsAndNoneOutlivesItsSceneOrItsEngine)
{
    engine->RegisterScene("Game", [](Engine& e) { e.CreateObject("hud").AddComponent<Hud>(); });
    engine->RegisterScene("Empty", [](Engine&) {});
    engine->LoadSceneNow("Game");
    Hud* first = Hud::instance();
    ASSERT_NE(first, nullptr);
    // The first Hud is still in the scene at this point; the newer one takes over as the instance
    // all the same.
    Hud& second = engine->CreateObject("hud again").AddComponent<Hud>();
    EXPECT_EQ(Hud::instance(), &second);

    engine->LoadSceneNow("Empty");
    EXPECT_EQ(Hud::instance(), nullptr);
    engine->LoadSceneNow("Game");
    EXPECT_NE(Hud::instance(), nullptr);
    // The Game scene is still loaded here, so a Hud is in play when the engine is replaced, and
    // the new engine must not see it.
    Boot();
    EXPECT_EQ(Hud::instance(), nullptr);
}

TEST_F(SingletonTest, ASecondSceneWithAPoolInitiatorLosesItsObjectAndThePoolIsMadeOnce)
{
    WriteAsset("Pool", R"({"initData":[{"key":"NoteTransition","poolAmount":3,"source":"Note"}]})");
    // The builder does nothing because only the number of pooled objects matters, but the name has
    // to match the asset's "source".
    Templates::Current().Register("Note", [](GameObject&) {});
    StartCounter::starts = 0;
    auto scene = [](Engine& e) {
        GameObject& object = e.CreateObject("initiator");
        object.AddComponent<PoolInitiator>();
        object.AddComponent<StartCounter>();
    };
    engine->RegisterScene("Hub", scene);
    engine->RegisterScene("Game", scene);
    engine->LoadSceneNow("Hub");
    // One frame lets the first object's Start run, which brings the count to 1 before the second
    // scene arrives.
    Step();
    PoolInitiator* first = PoolInitiator::instance();
    engine->LoadSceneNow("Game");
    // These frames would give the losing object's Start its chance to run; the count staying at 1
    // shows that it did not.
    Step(2);

    EXPECT_EQ(PoolInitiator::instance(), first);
    // Inactive objects are searched too, so a loser that was merely switched off would still be
    // counted.
    EXPECT_EQ(engine->FindObjectsOfType<PoolInitiator>(Velto::Platform::Search::IncludeInactive).size(), 1u);
    EXPECT_EQ(StartCounter::starts, 1) << "nothing on the losing object may run";
    EXPECT_EQ(log.Count("Pool Initialized"), 1);
    EXPECT_EQ(Pool::Require().poolList.at(0).size(), 3u);
}

TEST_F(SingletonTest, AScriptonIsMadeOnFirstUseUnderItsTypeNameAndInitLogsOnce)
{
    Relay::Init();
    Relay::Init();
    EXPECT_EQ(log.Count("Relay Initialized."), 1);
    EXPECT_TRUE(log.Contains("<color=#0000ffff>Relay Initialized.</color>"));

    Relay& relay = Relay::instance();
    EXPECT_EQ(relay.Name(), "Relay");
    engine->RegisterScene("Empty", [](Engine&) {});
    engine->LoadSceneNow("Empty");
    // Unlike a Hud, the Relay is the same object after a scene load, so references to it stay
    // valid.
    EXPECT_EQ(&Relay::instance(), &relay);
}

TEST_F(SingletonTest, ADataAssetIsReadOnceAndInitialisedOnce)
{
    WriteAsset("Tuning", R"({"speed": 7})");
    Tuning* tuning = Tuning::instance();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 7);
    // The file now says 9, but the same object comes back with no second read, so a changed asset
    // has no effect once it is loaded.
    WriteAsset("Tuning", R"({"speed": 9})");
    EXPECT_EQ(Tuning::instance(), tuning) << "read once, on first use";

    Tuning::Init();
    Tuning::Init();
    EXPECT_TRUE(Tuning::IsInitialized());
    EXPECT_EQ(tuning->initialized, 1);
    EXPECT_EQ(log.Count("<color=#0000ffff>Tuning Initialized</color>"), 1);
}

TEST_F(SingletonTest, AMissingOrDamagedDataAssetIsNullAndItsFirstUseRaises)
{
    // A file nested 200,000 deep parses, but every copy or write of it recurses that deep.
    const std::string deep = "{\"speed\": 7, \"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The empty string stands for a missing file. The other three are cut short, of the wrong
    // type, and nested too deep.
    for (const std::string& content : { std::string(), std::string("{\"speed\": "), std::string("{\"speed\": \"fast\"}"), deep }) {
        // The deep case is over 400,000 characters long, so only its start is used to name the
        // case.
        SCOPED_TRACE(content.substr(0, 20));
        Boot();
        if (!content.empty())
            WriteAsset("Tuning", content);
        else
            std::filesystem::remove(resources / "Data" / "Tuning.json");
        EXPECT_EQ(Tuning::instance(), nullptr);
        EXPECT_THROW(Tuning::Init(), NullReferenceError);
    }
    EXPECT_TRUE(log.Contains("The data asset 'Tuning' is not among the resources"));
    // The log is not cleared between cases, so it holds one line for each of the three damaged
    // contents. Both instance() and Init() ask for the asset in each case, yet the damage is
    // reported once.
    EXPECT_EQ(log.Count("The data asset 'Tuning' is damaged"), 3);
}

} // namespace
} // namespace Ovo
