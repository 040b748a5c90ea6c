// The layout of the menu bar: the top bar's counters and the bottom bar's five tabs, with the
// tweens that slide the bars, pulse the warnings and mark the tab badges.

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/Widgets.h"
#include <algorithm>
#include "progression/SceneManager.h"
#include "tilegame/screens/menus/MainMenuController.h"
#include "tilegame/screens/progress/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float BAR_HEIGHT = ScreenParts::MENU_BAR_HEIGHT; // the screens keep their buttons clear of it
constexpr float TOP_Y = CANVAS_HALF_HEIGHT - BAR_HEIGHT / 2;
constexpr int TAB_COUNT = 5;
constexpr float WIDE_TAB_WIDTH = 220;
// The top bar's counters run from the heart's left edge to the crown count's right edge, 240
// units each side of the middle, with a margin to the window's edge.
constexpr float COUNTERS_HALF_SPAN = 240;
constexpr float COUNTERS_MARGIN = 30;

TweenPlayer& AddTween(GameObject& object, TweenProperty property, Vec3 from, Vec3 to, float duration, LoopType loopType = LoopType::Restart)
{
    TweenPlayer& tween = object.AddComponent<TweenPlayer>();
    tween.property = property;
    tween.from = from;
    tween.to = to;
    tween.duration = duration;
    tween.loopType = loopType;
    tween.clock = TweenClock::Unscaled;
    return tween;
}

// A counter of the top bar: its mark and its number, with the add and warning animations on
// the number's group when asked for.
Label& CreateCounter(GameObject& bar, const char* name, const char* mark, Color color, float x, std::array<Handle<TweenPlayer>, 2>* anims)
{
    GameObject& group = Ui::CreateNode(bar, name, { x, 0 });
    Ui::CreateLabel(group, "Mark", mark, Theme::TYPE_MARK, color, { -30, 0 });
    Label& number = Ui::CreateLabel(group, "Number", "0", Theme::TYPE_HEADING, Theme::TEXT, { -8, 0 }, HorizontalAlignment::Left);
    if (anims) {
        GameObject& pulse = Ui::CreateNode(group, "Pulse");
        number.GetGameObject().SetParent(&pulse, Reparent::KeepLocalPosition);
        (*anims)[MainMenuController::IndexAnimationAdd] = &AddTween(group, TweenProperty::Scale, { 1.35f, 1.35f, 1 }, { 1, 1, 1 }, 0.35f);
        TweenPlayer& warning = AddTween(pulse, TweenProperty::Scale, { 1, 1, 1 }, { 1.25f, 1.25f, 1 }, 0.4f, LoopType::Yoyo);
        warning.ease = Ease::InOutQuad;
        (*anims)[MainMenuController::IndexAnimationWarning] = &warning;
    }
    return number;
}

} // namespace

void MainMenuController::BuildScene(Engine& engine, GameObject& root)
{
    // The bars span the window; their counters and tabs stand in the middle, the tabs as wide as
    // a landscape window lets them be, up to what reads well.
    const CanvasShape shape = CanvasShape::Of(engine);
    const float tabWidth = std::min(shape.width / TAB_COUNT, WIDE_TAB_WIDTH);
    const float tabsWidth = tabWidth * TAB_COUNT;
    GameObject& liveBackground = Ui::CreatePanel(root, "LiveBG", { BEYOND_ANY_SCREEN, BAR_HEIGHT }, Theme::BAND, 0,
        { 0, -CANVAS_HALF_HEIGHT + BAR_HEIGHT / 2 })
                                     .GetGameObject();

    Panel& top = Ui::CreatePanel(root, "TopBar", { std::max(shape.width, tabsWidth), BAR_HEIGHT }, Theme::BAND, 0, { 0, TOP_Y });
    top.SetBlocksTouches(true);
    GameObject& topObject = top.GetGameObject();
    MainMenuController& controller = Ui::CreateNode(root, "Controller").AddComponent<MainMenuController>();
    // The counters spread over a 9:16 window's width, drawn closer on a narrower one.
    const float spread = std::min(1.0f, (shape.HalfWidth() - COUNTERS_MARGIN) / COUNTERS_HALF_SPAN);
    controller.lbLife = &CreateCounter(topObject, "Life", "\u2665", Theme::LIFE, -200 * spread, &controller.lifeAnims);
    GameObject& countdown = Ui::CreateNode(topObject, "LifeCountdown", { -185 * spread, -32 });
    controller.lbLifeCountdown = &Ui::CreateLabel(countdown, "Time", "00:00", Theme::TYPE_CAPTION, Theme::TEXT_MUTED);
    controller.goLifeCountdown = &countdown;
    controller.lbDiamond = &CreateCounter(topObject, "Diamond", "\u25C6", Theme::DIAMOND, -60 * spread, &controller.diamondAnims);
    controller.lbStar = &CreateCounter(topObject, "Star", "\u2605", Theme::STAR_ON, 90 * spread, nullptr);
    controller.lbCrown = &CreateCounter(topObject, "Crown", "\u265B", Theme::STAR_ON, 210 * spread, nullptr);
    controller.topBar = &topObject;
    controller.tweenTopBar = &AddTween(topObject, TweenProperty::LocalPosition, {}, {}, 0.3f);

    Panel& bottom = Ui::CreatePanel(root, "BottomBar", { std::max(shape.width, tabsWidth), BAR_HEIGHT }, Theme::BAND, 0, { 0, -TOP_Y });
    bottom.SetBlocksTouches(true);
    GameObject& bottomObject = bottom.GetGameObject();
    GridLayout& grid = Ui::CreateGrid(bottomObject, "Tabs", { tabWidth, BAR_HEIGHT }, TAB_COUNT);
    ToggleGroup& group = grid.GetGameObject().AddComponent<ToggleGroup>();
    struct Tab {
        Scenes scene;
        const char* key;
    };
    const Tab tabs[] = { { Scenes::HomeUI, "menu_home" }, { Scenes::JoinRoom, "menu_online" }, { Scenes::SongList, "menu_songs" },
        { Scenes::AchievementListUI, "menu_achievements" }, { Scenes::SettingUI, "menu_settings" } };
    for (const Tab& tab : tabs) {
        Ui::ButtonStyle style;
        style.size = { tabWidth - 4, BAR_HEIGHT - 8 };
        style.color = Theme::BAND;
        style.fontSize = Theme::TYPE_CAPTION;
        Toggle& toggle = Ui::CreateToggle(grid.GetGameObject(), GetName(tab.scene), style, Ui::Key { tab.key }, {}, Theme::TAB_MARK);
        toggle.SetGroup(&group);
        if (GameObject* face = toggle.GetGameObject().Find("text"))
            face->AddComponent<TextFit>().box = { style.size.x - Theme::SPACE_S, style.size.y - Theme::SPACE_M };
        const Scenes target = tab.scene;
        toggle.AddValueChangedHandler([target](bool on) {
            if (on)
                SceneManager::Instance().OpenScene(target, {}, SceneChange::Animated);
        });
        controller.btns.emplace_back(&toggle);
        if (tab.scene == Scenes::JoinRoom)
            controller.onlineObj = &toggle.GetGameObject();
        if (tab.scene == Scenes::SongList || tab.scene == Scenes::AchievementListUI) {
            GameObject& badge = Ui::CreatePanel(toggle.GetGameObject(), "Badge", { 16, 16 }, Theme::WARNING, 8, { 34, 28 }).GetGameObject();
            TweenPlayer& pulse = AddTween(badge, TweenProperty::Scale, { 1, 1, 1 }, { 1.3f, 1.3f, 1 }, 0.5f, LoopType::Yoyo);
            pulse.loops = -1;
            badge.SetActive(false);
            (tab.scene == Scenes::SongList ? controller.animSonglistTab : controller.animAchievementTab) = &pulse;
        }
    }
    controller.gridToggle = &grid;
    controller.bottomBar = &bottomObject;
    controller.tweenBottomBar = &AddTween(bottomObject, TweenProperty::LocalPosition, {}, {}, 0.3f);
    controller.liveBG = &liveBackground;
}

} // namespace Velto::Pellora
