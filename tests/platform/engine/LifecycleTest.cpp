/*
 * Pins the order in which the engine calls a component's lifecycle methods, and what lasts beyond
 * a frame, a scene load or an engine. Small components record calls, throw, count updates or
 * destroy another object, while the tests step frames and compare the results. Destroy and
 * LoadScene take effect at the end of a frame and LoadSceneNow at once, so several checks come in
 * pairs around a Step. Boot replaces the engine on the same data folder, which is how the tests
 * restart it and read back what was saved.
 */
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Singleton.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {

// Records every lifecycle call it receives, so tests can check the order.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& calls) : calls(calls) {}
    void Awake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void Start() override { calls.push_back("Start"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { calls.push_back("Quit"); }

    std::vector<std::string>& calls;
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
    // The engine's log line names the component by this text, which the exception test matches as
    // "Thrower.Update".
    const char* TypeName() const override { return "Thrower"; }
};

// Serves both as proof that updates go on after another component throws and as the type looked up
// through Singleton, which has to be able to create one by itself.
class Counter : public Component {
public:
    void Update() override { ++updates; }
    int updates { 0 };
};

// Destroys another object when it goes, as a component that owns an object elsewhere does.
class TakesAlong : public Component {
public:
    // A handle rather than a pointer, because the other object may be destroyed first. Get then
    // answers null and OnDestroy leaves it alone.
    Handle<GameObject> other;
    void OnDestroy() override
    {
        if (GameObject* object = other.Get())
            GetEngine().Destroy(*object);
    }
};

using Calls = std::vector<std::string>;

} // namespace

// The record outlives the engine, which still calls OnDisable and OnDestroy when torn down.
class LifecycleTest : public EngineTest {
protected:
    Calls calls;
};

TEST_F(LifecycleTest, LifecycleRunsInOrderAndDestroyIsDeferred)
{
    GameObject& object = engine->CreateObject("recorder");
    // On an active object, AddComponent runs Awake and OnEnable before it returns, while Start
    // waits for the next frame.
    object.AddComponent<Recorder>(calls);
    EXPECT_EQ(calls, (Calls { "Awake", "OnEnable" }));
    Step();
    EXPECT_EQ(calls, (Calls { "Awake", "OnEnable", "Start", "Update", "LateUpdate" }));

    calls.clear();
    // Pause and resume reach the component inside these calls, without a frame in between.
    engine->SetPaused(true);
    engine->SetPaused(false);
    engine->Destroy(object);
    EXPECT_EQ(calls, (Calls { "Pause", "Resume" })) << "destroying waits for the end of the frame";
    Handle<GameObject> handle(&object);
    EXPECT_TRUE(handle);
    // The object queued for destruction still gets its Update and LateUpdate in this frame;
    // OnDisable and OnDestroy follow at its end.
    Step();
    EXPECT_EQ(calls, (Calls { "Pause", "Resume", "Update", "LateUpdate", "OnDisable", "OnDestroy" }));
    EXPECT_FALSE(handle) << "a handle to a destroyed object answers null";
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndEndsTheirRoutines)
{
    GameObject& parent = engine->CreateObject("parent");
    GameObject& child = engine->CreateObject("child", &parent);
    auto& recorder = child.AddComponent<Recorder>(calls);
    int ticks = 0;
    // The coroutine reaches ticks through the lambda object, so the lambda is kept in a variable
    // that lives as long as the routine runs. A temporary would be gone by the second step.
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame {};
        }
    };
    RoutineHandle routine = recorder.StartRoutine(loop());
    EXPECT_EQ(ticks, 1) << "the first step runs at once";
    // One tick from StartRoutine and one from each of three frames make 4.
    Step(3);
    EXPECT_EQ(ticks, 4);

    calls.clear();
    // Only the parent is switched off, yet the child's component hears OnDisable within the call
    // and its routine ends with it.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(calls, (Calls { "OnDisable" }));
    EXPECT_FALSE(routine.IsRunning());
    Step(3);
    EXPECT_EQ(ticks, 4);

    // Switching back on calls OnEnable again but not Awake, which the component has already had.
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls { "OnDisable", "OnEnable" }));
    Step();
    EXPECT_EQ(ticks, 4) << "re-enabling does not bring an ended routine back";
}

TEST_F(LifecycleTest, StartWaitsForTheFirstActiveFrame)
{
    GameObject& object = engine->CreateObject("late");
    object.SetActive(false);
    object.AddComponent<Recorder>(calls);
    Step(2);
    EXPECT_TRUE(calls.empty()) << "an inactive object's component is not even awoken";
    // The record is read after the frame, so the test fixes the order of the calls but not whether
    // Awake runs inside SetActive or in the Step.
    object.SetActive(true);
    Step();
    EXPECT_EQ(calls, (Calls { "Awake", "OnEnable", "Start", "Update", "LateUpdate" }));
}

TEST_F(EngineTest, AnExceptionIsLoggedAndTheFrameGoesOn)
{
    // The throwing component is created ahead of the counter. Two updates in two frames show that
    // the exception costs neither the rest of its frame nor the next one.
    engine->CreateObject("bad").AddComponent<Thrower>();
    auto& counter = engine->CreateObject("good").AddComponent<Counter>();
    Step(2);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Thrower.Update on 'bad': boom"));
}

TEST_F(EngineTest, SceneLoadKeepsOnlySurvivors)
{
    Calls built;
    engine->RegisterScene("A", [&](Engine& e) {
        e.CreateObject("a-object");
        built.push_back("A");
    });
    engine->RegisterScene("B", [&](Engine& e) {
        e.CreateObject("b-object");
        built.push_back("B");
    });
    engine->LoadSceneNow("A");
    // Created while scene A is active, so it would go with A's objects if DontDestroyOnLoad did
    // not exempt it.
    GameObject& keeper = engine->CreateObject("keeper");
    engine->DontDestroyOnLoad(keeper);
    engine->LoadScene("B");
    EXPECT_NE(engine->FindObject("a-object"), nullptr) << "loading waits for the end of the frame";
    Step();
    EXPECT_EQ(engine->FindObject("a-object"), nullptr);
    EXPECT_NE(engine->FindObject("b-object"), nullptr);
    EXPECT_NE(engine->FindObject("keeper"), nullptr);
    EXPECT_EQ(engine->ActiveSceneName(), "B");
    // An unregistered name is reported in the log during the call itself, without waiting for the
    // end of a frame.
    engine->LoadScene("missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'missing' couldn't be loaded"));
}

TEST_F(EngineTest, SingletonsBelongToTheirEngine)
{
    // Instance creates the component when there is none, while Existing only looks and may answer
    // null. The checks after a restart or a destruction therefore use Existing, as Instance would
    // make a new one and hide the result.
    Counter& first = Singleton<Counter>::Instance();
    EXPECT_EQ(&first, &Singleton<Counter>::Instance());
    engine->RegisterScene("Other", [](Engine&) {});
    engine->LoadSceneNow("Other");
    EXPECT_EQ(&first, Singleton<Counter>::Existing()) << "the carrier survives scene loads";
    // The old engine takes its counter with it, so the reference first must not be used from here
    // on.
    Boot();
    EXPECT_EQ(Singleton<Counter>::Existing(), nullptr) << "a new engine starts without instances";
}

// The engine remembers the instance a lookup found; a destroyed one must never come back, even
// when a new object takes over its slot.
TEST_F(EngineTest, ADestroyedSingletonIsNeverReturned)
{
    Counter& first = Singleton<Counter>::Instance();
    // The id is kept because the component itself is gone after the Step. Comparing addresses
    // would prove nothing, as a new component may be placed where the old one was.
    const SlotId firstId = first.Id();
    engine->Destroy(first.GetGameObject());
    EXPECT_EQ(Singleton<Counter>::Existing(), &first) << "destroying waits for the end of the frame";
    Step();
    EXPECT_EQ(Singleton<Counter>::Existing(), nullptr);

    engine->RegisterScene("Counted", [](Engine& e) { e.CreateObject("counter").AddComponent<Counter>(); });
    engine->LoadSceneNow("Counted");
    Counter* inScene = Singleton<Counter>::Existing();
    ASSERT_NE(inScene, nullptr);
    const SlotId inSceneId = inScene->Id();
    EXPECT_NE(inSceneId, firstId);
    // Loading the same scene again destroys its objects and builds new ones, so inScene is
    // dangling after this line and only the saved id can be compared.
    engine->LoadSceneNow("Counted");
    Counter* rebuilt = Singleton<Counter>::Existing();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt->Id(), inSceneId) << "the scene's own counter went with its scene";
    // Instance must find the counter that the scene built and not add a second one.
    EXPECT_EQ(&Singleton<Counter>::Instance(), rebuilt);
}

TEST_F(EngineTest, PreferencesSurviveARestart)
{
    engine->Prefs().SetInt("onbestperforment", 1);
    engine->Prefs().SetFloat("volume", 0.25f);
    engine->Prefs().SetString("name", "Ana");
    // The engine is quit before the restart, so this test covers preferences after an orderly end
    // only.
    engine->Quit();
    Boot();
    EXPECT_EQ(engine->Prefs().GetInt("onbestperforment"), 1);
    EXPECT_FLOAT_EQ(engine->Prefs().GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine->Prefs().GetString("name"), "Ana");
    // A key that was never set gives the caller's fallback.
    EXPECT_EQ(engine->Prefs().GetInt("absent", 7), 7);
}

TEST_F(EngineTest, DeviceIdentifierIsStableAcrossRestarts)
{
    std::string id = engine->GetDevice().UniqueIdentifier();
    EXPECT_EQ(id.size(), 16u);
    // No Quit comes before this restart, so the identifier must not depend on one to stay the
    // same.
    Boot();
    EXPECT_EQ(engine->GetDevice().UniqueIdentifier(), id);
}

// Only the game's own temporaries, only in the folder it writes, and only by an engine that
// holds the folder: a player's file that merely looks like a temporary stays.
TEST_F(EngineTest, AStartWithTheFolderHeldSweepsAwayOnlyTheWritesACrashCutShort)
{
    namespace fs = std::filesystem;
    const fs::path cutShort = TemporaryPathFor(data / "sne635");
    const fs::path inSubfolder = TemporaryPathFor(data / "notes" / "song.bytes");
    // Each of these differs from a sweepable temporary in one respect: an ordinary name, another
    // marker, a place in a subfolder, or an ending of seven characters, nine characters or capital
    // letters. Loosening the match in any of these ways would delete one of them.
    const std::vector<fs::path> kept { data / "sne635", data / "thesis.tmp123456", data / "notes.tmpl", inSubfolder, data / "x.pellora-tmp-1234567",
        data / "x.pellora-tmp-123456789", data / "x.pellora-tmp-ABCDEF12" };
    fs::create_directories(data / "notes");
    for (const fs::path& file : kept)
        ASSERT_TRUE(WriteFileAtomically(file, std::string("a real file")));
    ASSERT_TRUE(WriteFileAtomically(cutShort, std::string("half")));

    Boot();
    EXPECT_TRUE(fs::exists(cutShort)) << "an engine without the folder's lock sweeps nothing";

    // The engine without the lock goes first, so the one built below is the only engine working on
    // the folder.
    engine.reset();
    DataFolderLock::Attempt hold = DataFolderLock::Acquire(data.Path());
    ASSERT_EQ(hold.outcome, DataFolderLock::Outcome::Held) << hold.problem;
    EngineOptions options;
    options.dataPath = data.Path();
    options.dataFolderLock = hold.lock;
    // The sweep belongs to construction: the files are checked straight afterwards, with no frame
    // run. The lock reaches the engine through its options.
    engine = std::make_unique<Engine>(options);
    EXPECT_FALSE(fs::exists(cutShort));
    for (const fs::path& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnceLetGo)
{
    Velto::Testing::TempDir folder;
    DataFolderLock::Attempt first = DataFolderLock::Acquire(folder.Path() / "data");
    ASSERT_EQ(first.outcome, DataFolderLock::Outcome::Held) << first.problem;
    // A second attempt is turned away even within the same process, and it returns an outcome with
    // a readable problem instead of waiting for the first to let go.
    DataFolderLock::Attempt second = DataFolderLock::Acquire(folder.Path() / "data");
    EXPECT_EQ(second.outcome, DataFolderLock::Outcome::Busy);
    EXPECT_NE(second.problem.find("already running"), std::string::npos) << second.problem;
    // Dropping the lock object is what frees the folder; no separate unlock call is needed.
    first.lock.reset();
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path() / "data").outcome, DataFolderLock::Outcome::Held);
}

TEST_F(LifecycleTest, ObjectsDestroyedTwiceOrAfterTheirParentGoOnce)
{
    // A parent queued before its child: the child goes with it, and its own turn finds it gone.
    GameObject& parent = engine->CreateObject("Parent");
    GameObject& child = engine->CreateObject("Child", &parent);
    child.AddComponent<Recorder>(calls);
    // Both are queued in the same frame, and the parent's destruction already covers the child. A
    // count of 1 shows that the child's own entry does not call OnDestroy again.
    engine->Destroy(parent);
    engine->Destroy(child);
    Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnDestroy"), 1);

    // At the engine's end, a component that destroys another root object as it goes: each
    // object is destroyed once, whichever order the teardown takes them in.
    for (const bool ownerFirst : { true, false }) {
        calls.clear();
        Boot();
        GameObject* owned = nullptr;
        GameObject* owner = nullptr;
        // The creation order is swapped between the two rounds, so that the result does not hang
        // on which object the teardown reaches first.
        if (ownerFirst) {
            owner = &engine->CreateObject("Owner");
            owned = &engine->CreateObject("Owned");
        } else {
            owned = &engine->CreateObject("Owned");
            owner = &engine->CreateObject("Owner");
        }
        owned->AddComponent<Recorder>(calls);
        owner->AddComponent<TakesAlong>().other = Handle<GameObject>(owned);
        Step();
        // Ends the engine with both objects alive, so TakesAlong asks for a destruction while the
        // teardown is already under way. The calls are counted afterwards from the fixture's
        // record.
        engine.reset();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnDestroy"), 1) << (ownerFirst ? "owner first" : "owned first");
    }
}

TEST_F(EngineTest, TheAccessibilityChoiceIsKeptAcrossARestartAndBroughtIntoRange)
{
    EXPECT_EQ(engine->GetAccessibility(), Accessibility {});
    const int before = engine->AccessibilityRevision();
    // 400 is above the allowed range and is cut to the maximum, which the check after the restart
    // pins at 150. Three fields change at once, but the revision goes up by one, as it counts
    // changes of the whole choice.
    engine->SetAccessibility({ .highContrast = true, .reducedMotion = true, .textScalePercent = 400 });
    EXPECT_EQ(engine->AccessibilityRevision(), before + 1);
    EXPECT_EQ(engine->GetAccessibility().textScalePercent, Accessibility::MAX_TEXT_SCALE_PERCENT);
    // Hands back the value already brought into range. Revision watchers would otherwise react to
    // a change that did not happen.
    engine->SetAccessibility(engine->GetAccessibility());
    EXPECT_EQ(engine->AccessibilityRevision(), before + 1) << "the same choice again changes nothing";

    Boot(); // saved at once, not only on quit
    EXPECT_TRUE(engine->GetAccessibility().highContrast);
    EXPECT_TRUE(engine->GetAccessibility().reducedMotion);
    EXPECT_EQ(engine->GetAccessibility().textScalePercent, 150);
}

TEST_F(EngineTest, RandomDrawsBelongToTheEngineSoASeededRestartRepeatsThem)
{
    // Random() gives the engine's generator and the second pair of parentheses draws from it. Both
    // engines are asked for four numbers at the same point after their start, since an extra draw
    // in one of them would shift its sequence.
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(engine->Random()());
    Boot(); // a new engine, seeded alike: nothing carried over from the last one
    std::vector<std::uint32_t> again;
    for (int i = 0; i < 4; ++i)
        again.push_back(engine->Random()());
    EXPECT_EQ(first, again);
}
