// In every window shape the game supports (portrait 9:16 and 9:19.5, 3:4 at the smallest window,
// landscape 16:9, 16:10 and 21:9), at both ends of the text scale and in every language, every
// screen and pop-up a player can reach, in both games, keeps each label's text inside the box it
// sits on (its button, row, card or pop-up) and inside the window, and every button is big enough
// to hit (Theme::MIN_TARGET_PIXELS both ways) and every text readable against what is really
// drawn behind it (tests/support/DrawnContrast.h) and no smaller than Theme::TYPE_SMALLEST, and
// the wallet is shown once; the tile game's track shows as many rows ahead as
// 9:16 does, within a tenth. The road goes from the hub through the timeline game's song picker
// to the tile game's home, song list, achievements, settings, its pop-ups, the game screen and
// the result, the timeline game under way and its latency calibration, with the hub's rewarded
// promotion on the way. All shapes are walked in English; the other languages at the narrowest,
// the smallest and the widest window. The frames are saved (build folder,
// textscale/<case>/<screen>.png) for a person to look at.

#include "app/hub/HubStart.h"
#include "content/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tests/e2e/WholeApp.h"
#include "tests/support/DrawnContrast.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/game/MainGameSceneController.h"
#include "tilegame/screens/menus/SettingSceneController.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using Platform::Label;
using Platform::Rect;

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
        && inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Within(const Platform::GameObject& object, const Platform::GameObject* root)
{
    for (const Platform::GameObject* at = &object; at; at = at->Parent())
        if (at == root)
            return true;
    return false;
}

// A label on a row that its list shows only in part.
bool PartlyScrolledOut(const Label& label)
{
    const auto clip = Platform::ClipOf(label.GetGameObject());
    const auto box = label.Box();
    return clip && box && !Inside(*box, *clip);
}

// The comparisons are strict, so rectangles that share just an edge do not meet: one spanning x 0
// to 10 and one spanning 10 to 20 give false.
bool Meets(const Rect& a, const Rect& b) { return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height; }

struct RoadCase {
    const char* shape;
    int width;
    int height;
    const char* language;
    int textScalePercent;
};

std::string CaseName(const RoadCase& c) { return std::string(c.shape) + "_" + c.language + "_" + std::to_string(c.textScalePercent); }

class TextScaleRoadTest : public HarnessTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    void SetUp() override
    {
        Platform::HarnessOptions options = WholeAppOptions(true);
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.setup = [inner = options.setup, language = std::string(GetParam().language)](Platform::Engine& engine) {
            engine.Prefs().SetString(Platform::Localization::LANGUAGE_PREFERENCE_KEY, language);
            inner(engine);
            Ovo::CalibrationScene::Register(engine);
        };
        harness = std::make_unique<Platform::Harness>(options);
        GetEngine().SetAccessibility({ .textScalePercent = GetParam().textScalePercent });
        Platform::Localization::Of(GetEngine()).SetCurrentLanguage(GetParam().language);
    }

    // Every button shown is at least Theme::MIN_TARGET_PIXELS wide and tall in the window.
    void CheckButtons()
    {
        GetEngine().ForEachObjectOfType<Platform::Button>([&](Platform::Button& button) {
            const Platform::GameObject& object = button.GetGameObject();
            const Platform::Camera* camera = CameraOf(object);
            if (!button.Enabled() || !camera)
                return;
            const Rect bounds = button.FocusBounds();
            const Rect view = camera->ViewRect();
            if (!Meets(bounds, view) || bounds.width <= 0)
                return;
            const float pixelsPerUnit = static_cast<float>(GetParam().height) / view.height;
            EXPECT_GE(std::min(bounds.width, bounds.height) * pixelsPerUnit, Platform::Theme::MIN_TARGET_PIXELS - 0.5f)
                << "button " << object.Name() << " is " << bounds.width * pixelsPerUnit << "x" << bounds.height * pixelsPerUnit << " pixels";
        });
    }

    // The camera that draws the object: the first by depth whose mask holds its layer.
    const Platform::Camera* CameraOf(const Platform::GameObject& object)
    {
        const Platform::Camera* found = nullptr;
        GetEngine().ForEachObjectOfType<Platform::Camera>([&](Platform::Camera& camera) {
            // The strict comparison keeps the first camera found when two share a depth. The
            // result stays null when no live camera has the layer in its mask, and CheckLabels
            // then skips the label.
            if (camera.Enabled() && camera.GetGameObject().ActiveInHierarchy() && (camera.cullingMask & Platform::LayerBit(object.Layer()))
                && (!found || camera.depth < found->depth))
                found = &camera;
        });
        return found;
    }

    // Every label drawn this frame lies inside its box and its camera's view and stands out from
    // what is drawn behind it; a row scrolled part way out of its list is cut by the list, as it
    // should be, and left out, as is text in the middle of a fade.
    void CheckLabels(const std::string& shot)
    {
        SCOPED_TRACE(shot);
        Step(12);
        const Platform::PixelBuffer frame = harness->Capture();
        int checked = 0;
        GetEngine().ForEachObjectOfType<Label>([&](Label& label) {
            const Platform::GameObject& object = label.GetGameObject();
            if (!label.Enabled() || !object.ActiveInHierarchy() || label.text.empty() || label.color.a <= 0.01f || label.DrawnSize().x <= 0)
                return;
            const Platform::Camera* camera = CameraOf(object);
            if (!camera)
                return;
            const Rect drawn = label.WorldBounds();
            const Rect view = camera->ViewRect();
            if (!Meets(drawn, view))
                return;
            if (const auto clip = Platform::ClipOf(object); clip && !Inside(drawn, *clip))
                return;
            ++checked;
            const std::string what = "\"" + label.text + "\" (" + object.Name() + ")";
            EXPECT_TRUE(Inside(drawn, view)) << what << " leaves the window";
            // Text shrunk to fit stops being read long before it stops fitting: none is drawn
            // below the theme's smallest size, in canvas units. Rows part way out of their list
            // shrink what they show until they are scrolled in, and are left out.
            const float drawnSize = label.DrawnFontSize() * Platform::Theme::CANVAS_HEIGHT / view.height;
            if (!PartlyScrolledOut(label))
                EXPECT_GE(drawnSize, Platform::Theme::TYPE_SMALLEST - 0.05f) << what << " is drawn at " << drawnSize << " units";
            if (const auto box = label.Box()) {
                EXPECT_TRUE(Inside(drawn, *box)) << what << " runs past its box: " << drawn.width << "x" << drawn.height << " at " << drawn.x << ","
                                                 << drawn.y << " in " << box->width << "x" << box->height << " at " << box->x << "," << box->y;
            }
            if (label.color.a < 0.95f)
                return;
            if (const auto contrast = MeasureDrawnContrast(label, *camera, frame))
                EXPECT_GE(contrast->ratio, contrast->minimum) << what << " stands " << contrast->ratio << ":1 against what is drawn behind it ("
                                                              << Hex(contrast->text) << " on " << Hex(contrast->backdrop) << ")";
        });
        EXPECT_GT(checked, 0) << "no label shown";
        // The wallet's diamonds are shown once (in the menu's top bar, over the screens that have it).
        if (walletDiamonds >= 0) {
            int shown = 0;
            GetEngine().ForEachObjectOfType<Label>([&](Label& label) {
                if (label.Enabled() && label.GetGameObject().ActiveInHierarchy() && label.DrawnSize().x > 0
                    && label.text.find(std::to_string(walletDiamonds)) != std::string::npos)
                    ++shown;
            });
            EXPECT_LE(shown, 1) << "the wallet's " << walletDiamonds << " diamonds are shown " << shown << " times";
        }
        CheckButtons();
        const auto folder = std::filesystem::path(PELLORA_BINARY_DIR) / "textscale" / CaseName(GetParam());
        std::filesystem::create_directories(folder);
        harness->SaveScreenshot(folder / (shot + ".png"));
    }

    void TapOn(const Platform::GameObject& object)
    {
        Platform::Camera* camera = Platform::UiEvents::Of(GetEngine()).UiCamera();
        ASSERT_NE(camera, nullptr);
        harness->Tap(camera->WorldToScreenPoint(object.GetTransform().Position()));
        Step(2);
    }
    Platform::GameObject& HubObject(const std::string& path)
    {
        Platform::GameObject* root = GetEngine().FindObject(Ovo::HubScene::NAME);
        Platform::GameObject* found = root ? root->Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Platform::SceneStack& Kit() { return SceneManager::Instance().Kit(); }
    // A number no other label shows, once the tile game's profile holds it.
    int walletDiamonds { -1 };
    void Show(Scenes scene, const std::string& shot, int frames = 30)
    {
        SceneManager::Instance().OpenScene(scene, {}, SceneChange::Instant);
        Step(frames);
        CheckLabels(shot);
    }
    void ShowPopup(Scenes popup, const std::string& shot, std::any data = {}, int frames = 20)
    {
        SceneManager::Instance().OpenPopup(popup, std::move(data));
        Step(frames);
        ASSERT_EQ(Kit().TopSceneName(), GetName(popup));
        CheckLabels(shot);
        SceneManager::Instance().CloseScene();
        Step(20);
    }
};

TEST_P(TextScaleRoadTest, EveryScreenKeepsItsTextInsideItsBoxesAndItsButtonsWithinReach)
{
    harness->LoadScene(Ovo::HubScene::NAME);
    Step(3);
    CheckLabels("hub");
    // The hub's rewarded promotion, left at once.
    TapOn(HubObject("WatchPromotion"));
    Platform::GameObject* promotion = nullptr;
    ASSERT_TRUE(harness->StepUntil([&] { return (promotion = GetEngine().FindObject("HousePromotion")) != nullptr; }, 60));
    CheckLabels("promotion");
    const Label* until = promotion->Find("Shield/Card/Until")->GetComponent<Label>();
    const auto* close = promotion->Find("Shield/Card/Close")->GetComponent<Platform::Button>();
    EXPECT_FALSE(Meets(until->WorldBounds(), close->FocusBounds())) << "the close button covers \"" << until->text << "\"";
    TapOn(*promotion->Find("Shield/Card/Close"));
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().FindObject("HousePromotion") == nullptr; }, 60));

    TapOn(HubObject("TimelineGame/Play"));
    ASSERT_TRUE(harness->StepUntil([&] { return UI::instance() && UI::instance()->songUI->ActiveSelf(); }, 180));
    CheckLabels("timeline-songs");
    // A song of the timeline game under way, then back to its song list.
    const std::vector<Platform::Button*> entries = [&] {
        std::vector<Platform::Button*> found;
        GetEngine().ForEachObjectOfType<Platform::Button>([&](Platform::Button& button) {
            if (button.GetGameObject().Parent() == UI::instance()->songUI->Find("Box/Content"))
                found.push_back(&button);
        });
        return found;
    }();
    ASSERT_FALSE(entries.empty());
    TapOn(entries.front()->GetGameObject());
    Step(120);
    CheckLabels("timeline-playing");
    UI::instance()->songUI->SetActive(true);
    Step(3);
    TapOn(*UI::instance()->songUI->Find("Box/Hub"));
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60));
    Step(3);

    TapOn(HubObject("TileGame/Play"));
    ASSERT_TRUE(StepUntilInRealTime([&] {
        Platform::SceneStack* kit = Platform::SceneStack::Find(GetEngine());
        return kit && kit->CurrentScreen() == "HomeUI";
    }));
    walletDiamonds = 4321;
    ProfileHelper::Instance().SetCurrentDiamond(walletDiamonds);
    Step(3);
    if (Kit().TopSceneName() == "DailyRewardPopUp") {
        CheckLabels("daily-reward");
        // The pop-up within the window, its title clear of its close button.
        const Platform::GameObject* popup = Kit().SceneRoot("DailyRewardPopUp");
        const Platform::Camera* camera = CameraOf(*popup);
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(Inside(popup->Find("Box")->GetComponent<Platform::Image>()->WorldBounds(), camera->ViewRect()));
        const Label* title = popup->Find("Box/Title")->GetComponent<Label>();
        const auto* close = popup->Find("Box/Close")->GetComponent<Platform::Button>();
        EXPECT_FALSE(Meets(title->WorldBounds(), close->FocusBounds())) << "the close button covers \"" << title->text << "\"";
        SceneManager::Instance().CloseScene();
        Step(20);
    }
    CheckLabels("home");
    Show(Scenes::SongList, "songlist");
    ShowPopup(Scenes::LivesPopup, "lives");
    std::vector<SongDataModel> songs = SongListView::AllSongs(GameManager::Instance().StoreData());
    std::sort(songs.begin(), songs.end(), [](const SongDataModel& a, const SongDataModel& b) { return a.name.size() > b.name.size(); });
    songs.resize(std::min<std::size_t>(2, songs.size()));
    ShowPopup(Scenes::SongUnlockedPopup, "unlocked", NewlyUnlockedSongModel { songs }, 160);
    Show(Scenes::AchievementListUI, "achievements");
    Show(Scenes::SettingUI, "settings");
    // Page by page down to the settings' last rows.
    if (auto* rows = Kit().SceneRoot("SettingUI")->GetComponentInChildren<Platform::ScrollList>()) {
        for (float offset = rows->ViewportSize().y * 0.5f;; offset += rows->ViewportSize().y * 0.5f) {
            rows->SetScrollOffset(std::min(offset, rows->MaxScrollOffset()));
            CheckLabels("settings-" + std::to_string(static_cast<int>(offset)));
            if (offset >= rows->MaxScrollOffset())
                break;
        }
    }
    ShowPopup(Scenes::ChooseLanguagePopUp, "languages");
    ShowPopup(Scenes::FeedbackPopup, "feedback");
    SceneManager::Instance().OpenExitConfirmation();
    Step(20);
    CheckLabels("exit-question");
    SceneManager::Instance().CloseScene();
    Step(20);

    // The game screen, its continue question and the result.
    Show(Scenes::HomeUI, "home-again");
    TapOn(*Kit().SceneRoot("HomeUI")->Find("LastPlay/Replay"));
    MainGameSceneController* screen = nullptr;
    ASSERT_TRUE(StepUntilInRealTime([&] {
        screen = dynamic_cast<MainGameSceneController*>(Kit().Controller("MainGame"));
        PelloraGamePlay* run = screen ? screen->gamelogic.Get() : nullptr;
        return Kit().CurrentScreen() == "MainGame" && run && screen->currentState == MainGameSceneController::UIState::TransitioningToGamePlay
            && run->CurrentGameStage() == PelloraGamePlay::GameState::Initialized && run->IsLoadingWaitOver();
    }));
    CheckLabels("game");
    // A best the run will not beat, for the result to show.
    HighScoreManager::Instance().UpdateHighScore(GameManager::Instance().SessionData()->currentLevel.songData.storeID, 99999, ScoreType::Score);
    // The rows ahead: the window's height over a tile's, 4.03 on 9:16 and on anything wider.
    const Platform::Vec3 corner = screen->gamelogic->noteStart->GetTransform().LocalPosition();
    const float tilePixels = screen->uiController->TrackToScreen({ 0, 480 }).y - screen->uiController->TrackToScreen({ 0, 0 }).y;
    const float rows = static_cast<float>(GetParam().height) / tilePixels;
    if (GetParam().width * 16 >= GetParam().height * 9)
        EXPECT_NEAR(rows, 4.03f, 0.403f) << "the track's look-ahead, in rows";
    harness->Tap(screen->uiController->TrackToScreen({ corner.x + 136, corner.y + 240 }));
    Step(90);
    CheckLabels("game-running");
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().TopSceneName() == "ContinuePopup" || Kit().CurrentScreen() == "ResultUI"; }, 1800));
    if (Kit().TopSceneName() == "ContinuePopup") {
        CheckLabels("continue");
        TapOn(*Kit().SceneRoot("ContinuePopup")->Find("Box/Finish"));
    }
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "ResultUI"; }, 60));
    Step(5 * 60);
    CheckLabels("result");
    // One column on a narrow window, two on a wide one (the score at the left, the buttons at the
    // right), and the best score the run did not beat clear of every button.
    const Platform::GameObject* result = Kit().SceneRoot("ResultUI");
    const float scoreX = result->Find("Score")->GetTransform().Position().x;
    const float replayX = result->Find("Buttons/Replay")->GetTransform().Position().x;
    if (Platform::CanvasShape::Of(GetEngine()).Wide())
        EXPECT_LT(scoreX + Platform::Theme::CONTENT_WIDTH / 2, replayX);
    else
        EXPECT_NEAR(scoreX, replayX, 1);
    const Label* best = result->Find("Best")->GetComponent<Label>();
    EXPECT_FALSE(best->text.empty());
    GetEngine().ForEachObjectOfType<Platform::Button>([&](Platform::Button& button) {
        if (button.GetGameObject().ActiveInHierarchy() && Within(button.GetGameObject(), result))
            EXPECT_FALSE(Meets(best->WorldBounds(), button.FocusBounds())) << button.GetGameObject().Name() << " covers \"" << best->text << "\"";
    });

    // The timeline game's latency calibration, as the settings open it.
    Show(Scenes::SettingUI, "settings-again");
    auto* settings = dynamic_cast<SettingSceneController*>(Kit().Controller("SettingUI"));
    ASSERT_NE(settings, nullptr);
    settings->OpenCalibration();
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::CalibrationScene::NAME; }, 60));
    Step(30);
    CheckLabels("calibration");
}

// All shapes in English at both text scales; every other language at the narrowest (9:19.5), the
// smallest (480x640) and the widest (21:9) window at the largest text.
std::vector<RoadCase> RoadCases()
{
    const RoadCase shapes[] = { { "Tall9x16", 540, 960 }, { "Taller9x19_5", 480, 1040 }, { "Small3x4", 480, 640 }, { "Wide16x9", 1280, 720 },
        { "Wide16x10", 1280, 800 }, { "Ultra21x9", 1680, 720 } };
    std::vector<RoadCase> cases;
    for (RoadCase shape : shapes)
        for (const int percent : { Platform::Accessibility::MIN_TEXT_SCALE_PERCENT, Platform::Accessibility::MAX_TEXT_SCALE_PERCENT }) {
            shape.language = "English";
            shape.textScalePercent = percent;
            cases.push_back(shape);
        }
    for (const char* language : { "Vietnamese", "Russian", "Japanese", "Korean" })
        for (RoadCase shape : { shapes[1], shapes[2], shapes[5] }) {
            shape.language = language;
            shape.textScalePercent = Platform::Accessibility::MAX_TEXT_SCALE_PERCENT;
            cases.push_back(shape);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, TextScaleRoadTest, ::testing::ValuesIn(RoadCases()), [](const auto& info) { return CaseName(info.param); });

} // namespace
} // namespace Velto::Testing
