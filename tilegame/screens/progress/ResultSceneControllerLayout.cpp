// The layout of the ResultUI screen: the title band, the song's panel with its marks, the
// counting score, the new-best burst and the best score, and the replay and menu buttons that
// rise in once the result has been told.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/ResultSceneController.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongItemView.h"

namespace Velto::Pellora {

using namespace Platform;
using ScreenParts::ButtonKind;
using ScreenParts::Text;

namespace {

// A tap on the screen's background, anywhere clear of its buttons, tells the result at once.
class TapToSkip final : public Component, public PointerHandler {
public:
    Handle<ResultSceneController> controller;
    void OnPointerUp(const PointerEvent&, bool inside) override
    {
        if (ResultSceneController* result = controller.Get(); result && inside)
            result->SkipToResult();
    }
    const char* TypeName() const override { return "TapToSkip"; }
};

} // namespace

void ResultSceneController::BuildScene(Engine&, GameObject& root)
{
    ScreenParts::Background(root);
    // Everything stands below the title band, which lies under the menu's top bar.
    GameObject& panelRow = Ui::CreateNode(root, "SongInfo", { 0, 200 });
    SongItemView& panel = SongItemView::Build(panelRow, SongItemView::Parts::ResultPanel);
    Text(root, "ScoreCaption", Ui::Key { "result_score" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH, 34 }, { 0, 115 });
    Label& scoreLabel = Text(root, "Score", "0", Theme::TYPE_DISPLAY, Theme::TEXT, { Theme::CONTENT_WIDTH, 90 }, { 0, 55 });
    GameObject& newBest = Ui::CreateNode(root, "NewBest", { 0, -15 });
    Text(newBest, "text", Ui::Key { "result_new_best" }, Theme::TYPE_TITLE, Theme::NEW_BEST, { Theme::CONTENT_WIDTH - 40, 56 });
    newBest.SetActive(false);
    Label& best = Text(root, "Best", std::string(), Theme::TYPE_BODY, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH, 34 }, { 0, -75 });

    GameObject& buttons = Ui::CreateNode(root, "Buttons", { 0, -760 });
    const Vec2 size { 320, Theme::BUTTON_HEIGHT };
    Button& replay = ScreenParts::Button(buttons, "Replay", ButtonKind::Primary, size, Ui::Key { "btn_replay" }, { 0, 45 });
    Button& menu = ScreenParts::Button(buttons, "Menu", ButtonKind::Secondary, size, Ui::Key { "btn_song_list" }, { 0, -45 });

    const ScreenParts::TitleBand band = ScreenParts::BuildTitleBand(root, Ui::Key { "result_title" });

    // Made last, so every part is switched on before the controller's OnEnable tells the result.
    ResultSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<ResultSceneController>();
    controller.animatorBestScoreEffect = &newBest;
    controller.songInfo = &panel;
    controller.lbScore = &scoreLabel;
    controller.lbHighScore = &best;
    controller.controlButtons = &buttons;
    if (GameObject* background = root.Find("Background"))
        background->AddComponent<TapToSkip>().controller = &controller;
    ScreenParts::OnClick(replay, controller, &ResultSceneController::Replay);
    ScreenParts::OnClick(menu, controller, &ResultSceneController::Menu);
    ScreenParts::OnClick(*band.back, controller, &ResultSceneController::Menu);
}

} // namespace Velto::Pellora
