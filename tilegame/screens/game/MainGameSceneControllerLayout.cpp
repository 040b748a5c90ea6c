// The layout of the MainGame screen: the game screen's own scene, with the progress panel and
// the entry curtain over it, and the controller that runs the screen.

#include "content/LevelLoader.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/screens/game/MainGameSceneController.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

// Above the game screen's HUD (whose pictures sort up to 30).
constexpr int CURTAIN_SORTING = 40;
constexpr int PANEL_SORTING = 50;

void SortFrom(GameObject& object, int order)
{
    for (const auto& component : object.Components())
        if (auto* renderable = dynamic_cast<Renderable*>(component.get()))
            renderable->sortingOrder += order;
    for (GameObject* child : object.Children())
        SortFrom(*child, order);
}

} // namespace

void MainGameSceneController::BuildScene(Engine& engine, GameObject& root)
{
    MainGameSceneObjects game = MainGameScene::Build(engine);
    game.root->SetParent(&root, Reparent::KeepLocalPosition);
    // The scene stack's canvas camera draws every scene's UI; the game screen's own would draw
    // its HUD a second time. It stays as the HUD's reference for turning touches into UI units.
    if (Camera* own = game.uiCamera.Get())
        own->SetEnabled(false);

    // Covers the screen for its first moments, while the track and HUD take their places.
    Panel& curtain = Ui::CreatePanel(root, "Curtain", { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN }, Theme::PLAY_BACKGROUND_BOTTOM);
    SortFrom(curtain.GetGameObject(), CURTAIN_SORTING);

    GameObject& progress = Ui::CreateNode(root, "ProgressPanel", { 0, -40 });
    // Opaque, so nothing of the track shows through it.
    Panel& box = Ui::CreatePanel(progress, "Box", { 460, 280 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    // Taps on the panel are the panel's, never a wrong tap on the track under it.
    box.SetBlocksTouches(true);
    LocalizedLabel& message = Ui::CreateLabel(progress, "Message", Ui::Key { "maingame_downloading" }, Theme::TYPE_HEADING, Theme::TEXT, { 0, 70 });
    message.GetGameObject().GetComponent<Label>()->wrapWidth = 420;
    ProgressBar& bar = Ui::CreateProgressBar(progress, "Progress", { 380, 20 }, Theme::PROGRESS_TRACK, Theme::TILE_LONG_FILL, { 0, -10 });
    Ui::ButtonStyle style;
    style.size = { 190, 70 };
    Button& back = Ui::CreateButton(progress, "Back", style, Ui::Key { "btn_back" }, { -105, -85 });
    style.color = Theme::BUTTON_PRIMARY;
    Button& retry = Ui::CreateButton(progress, "Retry", style, Ui::Key { "btn_retry" }, { 105, -85 });
    SortFrom(progress, PANEL_SORTING);
    LevelLoader& loader = progress.AddComponent<LevelLoader>();

    // On an object of its own made last: objects are switched on in the order they were made, so
    // when the controller is enabled the track and the run controller already are.
    MainGameSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<MainGameSceneController>();
    controller.levelLoader = &loader;
    controller.gamelogic = game.gameplay;
    controller.uiController = game.controller;
    controller.progressbar = &bar;
    controller.lbMessage = message.GetGameObject().GetComponent<Label>();
    controller.backButton = &back;
    controller.retryButton = &retry;
    controller.listToDisable = { Handle<GameObject>(&curtain.GetGameObject()) };

    const Handle<MainGameSceneController> self(&controller);
    back.AddClickHandler([self] {
        if (MainGameSceneController* screen = self.Get())
            screen->OnHomeButtonClicked();
    });
    retry.AddClickHandler([self] {
        if (MainGameSceneController* screen = self.Get())
            screen->OnRetryButtonClicked();
    });
}

} // namespace Velto::Pellora
