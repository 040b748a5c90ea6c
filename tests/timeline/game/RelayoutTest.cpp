// Every screen of the timeline game laid out again when the window changes shape under it: from
// portrait to landscape, to full screen and back, each screen spreads into the room it gets
// (or keeps to the narrow window) with everything the player sees inside the window and its
// shades over the whole of it, and nothing the player did is lost or done twice: an offline
// reward offered once and paid once, a song in play going on with its clock and counters, the
// song list at the song scrolled to, the calibration's taps still counted.

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "platform/host/Harness.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/LatencyCalibration.h"
#include "timeline/game/Note.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/game/OfflineRewards.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velto::Testing {
namespace {

using Platform::Rect;
using Platform::Vec2;

// A scene opened in a portrait window, with what the player had done on it.
struct SceneRun {
    // Null until the case's open function fills it, so GetEngine and the lookups below may be
    // called only after open has run.
    std::unique_ptr<Platform::Harness> harness;
    // Raised by the claim listener of OpenHubWithRewardDue, which holds a reference to this run,
    // so the run must stay in place while claims can still come.
    int paid { 0 }; // offline claims paid

    Platform::Engine& GetEngine() { return harness->GetEngine(); }
};

// One row of the table below. The test calls open, room and kept without a check, so a case must
// set them; counts, midway and shape are tested first and may stay empty. Designated initialisers
// must follow the order of the members here.
struct SceneCase {
    const char* name { "" };
    const char* root { "" }; // the scene's root object
    std::function<void(SceneRun&)> open {};
    // How wide the scene's content stands: more on a landscape window than on a portrait one.
    std::function<float(SceneRun&)> room {};
    // What the player did, which a new size must leave as it was.
    std::function<std::string(SceneRun&)> kept {};
    // Counts that go on and must never go back.
    std::function<std::vector<double>(SceneRun&)> counts {};
    // What the player does after the first new size (empty: nothing).
    std::function<void(SceneRun&)> midway {};
    // Checks of this scene's own layout at each size.
    std::function<void(SceneRun&, bool wide)> shape {};
    // Shades that cover the whole window while shown, under the root.
    std::vector<const char*> shades {};
    bool rests { false }; // nothing moves on it once the player leaves it alone
};

// GoogleTest finds this by argument lookup and prints the case by its name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const SceneCase& test, std::ostream* out) { *out << test.name; }

// Finds an object by its path below the scene's root. A missing root and a missing child both
// throw with the full path in the message, so callers can use the reference without a check and
// GoogleTest reports the exception as a failure.
Platform::GameObject& Object(SceneRun& run, const char* root, const std::string& path)
{
    Platform::GameObject* scene = run.GetEngine().FindObject(root);
    Platform::GameObject* found = scene ? scene->Find(path) : nullptr;
    if (!found)
        throw std::runtime_error(std::string("no ") + root + "/" + path);
    return *found;
}

// The path must name the object that itself carries the Image, as the component is used unchecked.
Rect BoundsOf(SceneRun& run, const char* root, const std::string& path)
{
    return Object(run, root, path).GetComponent<Platform::Image>()->WorldBounds();
}

// Touching edges count as inside, and each side may stick out by the slack: with an outer left
// edge at 0, an inner one at -0.4 passes and one at -0.6 does not.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
        && inner.y + inner.height <= outer.y + outer.height + slack;
}

// Starts at 540 by 960, the same size the test ends on, so the first and the last layout can be
// compared directly. The scene is registered by setup, but loading it is left to the caller.
std::unique_ptr<Platform::Harness> Open(const std::function<void(Platform::Engine&)>& setup)
{
    Platform::HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.width = 540;
    options.height = 960;
    options.setup = setup;
    return std::make_unique<Platform::Harness>(options);
}

// The record of the last visit is written and the listener added before the scene loads, so the
// hub finds an absence to reward when it starts. It returns void because ASSERT_TRUE needs that,
// and a failure there leaves this function alone, not the test.
void OpenHubWithRewardDue(SceneRun& run)
{
    setenv("TZ", "UTC", 1); // the device's local clock reads as UTC here
    tzset();
    run.harness = Open([](Platform::Engine& engine) { Ovo::HubScene::Register(engine, {}); });
    // An absence of 95 minutes, or 5700 seconds, counted back from the wall clock's present time.
    const std::time_t away = static_cast<std::time_t>(Utils::WallClock::Current().UnixNow()) - 95 * 60;
    std::tm local {};
    gmtime_r(&away, &local);
    // A tm counts years from 1900 and months from 0, so June, stored as 5, becomes 6. The fields
    // are UTC, which agrees with the local clock only because TZ was set to UTC above.
    OfflineRewards::Data::instance().lastOfflineTime = { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec };
    OfflineRewards::onOfflineRewardClaim().push_back([&run](double) { ++run.paid; });
    run.harness->LoadScene(Ovo::HubScene::NAME);
    run.harness->Step(3);
    // Without an offer on screen, the later checks that it is neither lost nor repeated would
    // prove nothing.
    ASSERT_TRUE(Object(run, Ovo::HubScene::NAME, "OfflineReward").ActiveSelf());
}

// The setup lambda keeps its own copy of the song name, since the callers pass literals whose
// temporary strings end with this call.
void OpenGame(SceneRun& run, const std::string& song)
{
    run.harness = Open([song](Platform::Engine& engine) { Ovo::TimelineScene::Register(engine, song); });
    run.harness->LoadScene(Ovo::TimelineScene::NAME);
    run.harness->Step(2);
}

// The functions look objects up again at each call and keep no pointers between sizes, so they
// read whatever the latest layout put in place.
const SceneCase SCENES[] = {
    {
        .name = "Hub",
        .root = Ovo::HubScene::NAME,
        .open = OpenHubWithRewardDue,
        .room = [](SceneRun& run) { return BoundsOf(run, Ovo::HubScene::NAME, "TileGame").width; },
        .kept =
            [](SceneRun& run) {
                std::ostringstream out;
                // The previews keep their size here, so they go on moving as they were.
                const Platform::SlotId preview = Object(run, Ovo::HubScene::NAME, "TimelineGame/PreviewArea").Id();
                // The offers are counted from the log, so a reward offered again by a new layout
                // changes the text even if the panel looks the same. Both parts of the preview's
                // id are printed, so a change in either one fails the comparison.
                out << "paid " << run.paid << ", offered " << run.harness->Log().Count("Total offline minues") << ", shown "
                    << Object(run, Ovo::HubScene::NAME, "OfflineReward").ActiveSelf() << ", preview " << preview.index << "/" << preview.generation;
                return out.str();
            },
        .midway =
            [](SceneRun& run) {
                // Claimed after the first new size, so the two sizes that follow must leave one
                // payment and a hidden panel.
                Object(run, Ovo::HubScene::NAME, "OfflineReward/Box/Claim").GetComponent<Platform::Button>()->Click();
                run.harness->Step();
                EXPECT_EQ(run.paid, 1);
                EXPECT_FALSE(Object(run, Ovo::HubScene::NAME, "OfflineReward").ActiveSelf());
            },
        .shape =
            [](SceneRun& run, bool) {
                // The cards side by side at any size.
                const Rect tiles = BoundsOf(run, Ovo::HubScene::NAME, "TileGame");
                // The strict comparison below asks for a gap between the cards, and their lower
                // edges must agree to half a unit.
                const Rect notes = BoundsOf(run, Ovo::HubScene::NAME, "TimelineGame");
                EXPECT_LT(tiles.x + tiles.width, notes.x);
                EXPECT_NEAR(tiles.y, notes.y, 0.5f);
            },
        .shades = { "OfflineReward" },
        .rests = true,
    },
    {
        .name = "SongList",
        .root = Ovo::TimelineScene::NAME,
        .open =
            [](SceneRun& run) {
                OpenGame(run, "");
                ASSERT_TRUE(run.harness->StepUntil([] { return UI::instance()->songUI->ActiveSelf(); }, 120));
                // Scrolled away from the start, so a list that went back to its top under a new
                // size would print another offset.
                Object(run, Ovo::TimelineScene::NAME, "SongList/Box/Content").GetComponent<Platform::ScrollList>()->ScrollToIndex(5);
                run.harness->Step();
            },
        .room = [](SceneRun& run) { return BoundsOf(run, Ovo::TimelineScene::NAME, "SongList/Box").width; },
        .kept =
            [](SceneRun& run) {
                const auto* list = Object(run, Ovo::TimelineScene::NAME, "SongList/Box/Content").GetComponent<Platform::ScrollList>();
                std::ostringstream out;
                out << "shown " << UI::instance()->songUI->ActiveSelf() << ", songs " << list->Count() << ", scrolled to " << list->ScrollOffset();
                return out.str();
            },
        .shades = { "SongList" },
        .rests = true,
    },
    {
        .name = "SongInPlay",
        .root = Ovo::TimelineScene::NAME,
        .open =
            [](SceneRun& run) {
                OpenGame(run, "Sakura Sakura");
                // Far enough in that notes were launched and some were missed.
                ASSERT_TRUE(run.harness->StepUntil([] { return UI::instance()->miss() > 0; }, 900));
            },
        .room =
            [](SceneRun&) {
                // Measured from the first target's position to the last one's, so the targets' own
                // width is not counted.
                const auto& targets = Ovo::Timeline::instance()->notes;
                return targets.back()->GetTransform().Position().x - targets.front()->GetTransform().Position().x;
            },
        .kept =
            [](SceneRun&) {
                const Ovo::Timeline* timeline = Ovo::Timeline::instance();
                std::ostringstream out;
                // The clock minus the song time is the moment the song began, which stays the same
                // while both advance: 12.5 - 4.0 and 12.53 - 4.03 both give 8.5. A song started
                // again or set back by the new size would change it.
                out << "playing " << timeline->IsPlaying() << " " << timeline->track.name << " since " << timeline->ClockNow() - timeline->SongTime();
                return out.str();
            },
        .counts =
            [](SceneRun&) {
                const Ovo::Timeline* timeline = Ovo::Timeline::instance();
                const UI* ui = UI::instance();
                // Compared place by place with the values from before the resize, so the order
                // must stay the same between calls. They are separate from the kept text because
                // they may rise during the frames stepped after the resize.
                return std::vector<double> { timeline->SongTime(), static_cast<double>(timeline->LaunchedCount()), static_cast<double>(ui->miss()),
                    static_cast<double>(ui->combo()), static_cast<double>(timeline->timing.Misses()) };
            },
        .shape =
            [](SceneRun& run, bool) {
                // The notes on their way travel in their lanes, whatever size the lanes now have.
                const Rect view = Platform::UiEvents::Of(run.GetEngine()).UiCamera()->ViewRect();
                // Counted because the position check runs only for notes on their way; with none,
                // the loop would pass without having checked a lane.
                int travelling = 0;
                for (const Ovo::Note* target : Ovo::Timeline::instance()->notes) {
                    const Rect lane = target->GetGameObject().Find("Look")->GetComponent<Platform::Image>()->WorldBounds();
                    EXPECT_TRUE(Inside(lane, view));
                    for (const auto& note : target->transitions)
                        if (note) {
                            ++travelling;
                            // Both are world positions, so a note still heading down its lane's
                            // old place shows as a difference in x.
                            EXPECT_NEAR(note->GetTransform().Position().x, target->GetTransform().Position().x, 0.5f);
                        }
                }
                EXPECT_GT(travelling, 0);
            },
        .rests = false,
    },
    {
        .name = "GameOver",
        .root = Ovo::TimelineScene::NAME,
        .open =
            [](SceneRun& run) {
                OpenGame(run, "");
                // The panel is switched on directly, so no song has to be played to its end.
                UI::instance()->gameOverUI->SetActive(true);
                run.harness->Step(2);
            },
        .room =
            [](SceneRun& run) {
                const Rect box = BoundsOf(run, Ovo::TimelineScene::NAME, "GameOver/Box");
                const Rect timing = BoundsOf(run, Ovo::TimelineScene::NAME, "GameOver/Timing");
                // The span over both panels, from the leftmost edge to the rightmost: a box from
                // 100 to 300 beside a timing panel from 320 to 500 gives 400. When they are
                // stacked it is about the wider one.
                return std::max(box.x + box.width, timing.x + timing.width) - std::min(box.x, timing.x);
            },
        .kept =
            [](SceneRun&) {
                std::ostringstream out;
                out << "game over shown " << UI::instance()->gameOverUI->ActiveSelf() << ", songs shown " << UI::instance()->songUI->ActiveSelf();
                return out.str();
            },
        .shape =
            [](SceneRun& run, bool wide) {
                const Rect box = BoundsOf(run, Ovo::TimelineScene::NAME, "GameOver/Box");
                const Rect timing = BoundsOf(run, Ovo::TimelineScene::NAME, "GameOver/Timing");
                // The y axis points up, so the panel underneath is the one whose top edge, y plus
                // height, lies at or below the other's y.
                if (wide)
                    EXPECT_LE(box.x + box.width, timing.x) << "two columns: the timing panel beside the result";
                else
                    EXPECT_LE(timing.y + timing.height, box.y) << "one column: the timing panel under the result";
            },
        .shades = { "GameOver" },
        .rests = true,
    },
    {
        .name = "CalibrationTapping",
        .root = Ovo::CalibrationScene::NAME,
        .open =
            [](SceneRun& run) {
                run.harness = Open([](Platform::Engine& engine) { Ovo::CalibrationScene::Register(engine); });
                run.harness->LoadScene(Ovo::CalibrationScene::NAME);
                // Taps on the first two clicks, a little late.
                for (int click = 0; click < 2; ++click) {
                    // The wait ends on the first frame at or past this time, so the tap lands 30
                    // ms after the click or slightly later, depending on where the frames fall.
                    const double at = Ovo::LatencyCalibration::ClickTime(click) + 0.03;
                    ASSERT_TRUE(run.harness->StepUntil([&] { return run.GetEngine().GetTime().realtimeSinceStartup >= at; }, 300));
                    run.GetEngine().GetInput().KeyDown(Platform::Key::Space);
                    // Runs a frame with the key down before the loop waits for the next click, so
                    // the two taps arrive in separate frames.
                    run.harness->Step();
                }
                run.harness->Step();
            },
        .room = [](SceneRun& run) { return Object(run, Ovo::CalibrationScene::NAME, "Hint").GetComponent<Platform::Label>()->wrapWidth; },
        .kept = [](SceneRun& run) { return Object(run, Ovo::CalibrationScene::NAME, "Count").GetComponent<Platform::Label>()->text; },
        .shades = { "TapPad" },
        .rests = false,
    },
};

class RelayoutTest : public ::testing::TestWithParam<SceneCase> {};

// Each size is judged against what was read just before it, while the room is judged against the
// opening portrait layout.
TEST_P(RelayoutTest, ANewWindowSizeLaysTheSceneOutAgainAndKeepsWhatThePlayerDid)
{
    const SceneCase& scene = GetParam();
    SceneRun run;
    scene.open(run);
    // A failed assertion inside open returns from open alone; without this line the test would go
    // on with a scene that is not ready.
    ASSERT_FALSE(HasFatalFailure());
    const float portraitRoom = scene.room(run);
    bool first = true;
    // The two landscape sizes share the 16:9 shape, so the second changes the pixels but not the
    // proportions. The last size returns to the opening one.
    for (const Vec2 size : { Vec2 { 1280, 720 }, Vec2 { 1920, 1080 }, Vec2 { 540, 960 } }) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
        // Read again at each size, so what midway changes after the first one becomes the expected
        // state for the next.
        const std::string kept = scene.kept(run);
        const std::vector<double> counts = scene.counts ? scene.counts(run) : std::vector<double> {};
        run.GetEngine().SetScreenSize(size);
        run.harness->Step(2);

        EXPECT_EQ(scene.kept(run), kept) << "changed by the new size";
        const std::vector<double> after = scene.counts ? scene.counts(run) : std::vector<double> {};
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_GE(after[i], counts[i]) << "count " << i << " went back";

        const Rect view = Platform::UiEvents::Of(run.GetEngine()).UiCamera()->ViewRect();
        // Confirms that the camera took the new shape, about 1.78 in landscape and 0.56 in
        // portrait; otherwise the checks below would judge the old layout.
        ASSERT_NEAR(view.width / view.height, size.x / size.y, 0.01f);
        const bool wide = view.width >= Platform::Theme::WIDE_CANVAS;
        // A content width of 400 in portrait, for example, must grow beyond 480 on a wide canvas.
        if (wide)
            EXPECT_GT(scene.room(run), 1.2f * portraitRoom) << "the content keeps to the portrait's room";
        else
            EXPECT_NEAR(scene.room(run), portraitRoom, 0.5f) << "back in portrait, the content is as it was";
        for (const char* shade : scene.shades) {
            Platform::GameObject& object = Object(run, scene.root, shade);
            if (object.ActiveInHierarchy()) {
                // The arguments are turned round here: the window must fit inside the shade, which
                // may reach beyond it. Hidden shades are skipped, such as the offer's once it is
                // claimed.
                EXPECT_TRUE(Inside(view, object.GetComponent<Platform::Image>()->WorldBounds())) << shade << " leaves part of the window bare";
            }
        }
        // Everything the player sees is inside the window.
        const Platform::GameObject* root = run.GetEngine().FindObject(scene.root);
        ASSERT_NE(root, nullptr);
        // Walks up the parents, so labels and buttons that belong to other roots are left out of
        // the checks.
        const auto under = [root](const Platform::GameObject& object) {
            for (const Platform::GameObject* at = &object; at; at = at->Parent())
                if (at == root)
                    return true;
            return false;
        };
        int seen = 0;
        run.GetEngine().ForEachObjectOfType<Platform::Label>([&](Platform::Label& label) {
            if (label.text.empty() || label.color.a == 0 || !under(label.GetGameObject()))
                return;
            ++seen;
            EXPECT_TRUE(Inside(label.WorldBounds(), view)) << '"' << label.text << "\" leaves the window";
        });
        run.GetEngine().ForEachObjectOfType<Platform::Button>([&](Platform::Button& button) {
            // Buttons under a clip are passed over, since rows of a scrolled list may lie outside
            // the window while the clip hides them.
            if (!under(button.GetGameObject()) || Platform::ClipOf(button.GetGameObject()))
                return;
            ++seen;
            EXPECT_TRUE(Inside(button.FocusBounds(), view)) << button.GetGameObject().Name() << " leaves the window";
        });
        // Guards against filters that skip everything: at least four labels and buttons must have
        // been checked.
        EXPECT_GT(seen, 3);
        if (scene.shape)
            scene.shape(run, wide);
        // Runs after all checks of the first size, so that size is judged on the state open left
        // behind.
        if (first && scene.midway)
            scene.midway(run);
        first = false;
    }

    if (scene.rests) {
        // Left alone, the decorations come to rest and the screen with them.
        run.harness->Step(static_cast<int>(60 * (Platform::Engine::DECORATION_REST_SECONDS + 1)));
        // A next frame wanted later than the present time means that nothing on the screen asks to
        // be drawn at once.
        EXPECT_GT(run.GetEngine().NextFrameWanted(), run.GetEngine().GetTime().realtimeSinceStartup) << "the screen keeps drawing";
    }
}

// The case's name becomes part of the test's name, so GoogleTest needs it unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Scenes, RelayoutTest, ::testing::ValuesIn(SCENES), [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velto::Testing
