// The layout of the ResultUI screen: the title band, the song's panel with its marks, the
// counting score, the new-best burst and the best score, and the replay and menu buttons that
// rise in once the result has been told; in one column, or on a wide window in two.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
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

// Where the parts stand, below the title band (which lies under the menu's top bar). In one
// column: the song, the score and the best over the buttons, which stand clear of the best with
// the two the app adds above them (the rewarded promotion and the Learn button, up to 255 units
// over the buttons' middle). On a wide canvas two columns: the song with its marks and the score
// at the left, the best over the buttons at the right.
struct ResultLayout {
    Vec2 songInfo { 0, 200 };
    Vec2 scoreCaption { 0, 115 };
    Vec2 score { 0, 55 };
    Vec2 newBest { 0, -15 };
    Vec2 best { 0, -75 };
    Vec2 buttons { 0, -360 };
};

ResultLayout Arrange(const CanvasShape& shape)
{
    ResultLayout at;
    if (!shape.Wide())
        return at;
    constexpr float column = (Theme::CONTENT_WIDTH + Theme::COLUMN_GAP) / 2;
    constexpr float down = 60; // the left column's middle in the room under the band
    at.songInfo = { -column, 200 - down };
    at.scoreCaption = { -column, 115 - down };
    at.score = { -column, 55 - down };
    at.newBest = { -column, -15 - down };
    at.best = { column, 200 };
    at.buttons = { column, -90 };
    return at;
}

} // namespace

void ResultSceneController::BuildScene(Engine&, GameObject& root)
{
    ScreenParts::Background(root);
    // Built in place by LayOut, for this window and each new shape.
    GameObject& panelRow = Ui::CreateNode(root, "SongInfo");
    SongItemView& panel = SongItemView::Build(panelRow, SongItemView::Parts::ResultPanel);
    Text(root, "ScoreCaption", Ui::Key { "result_score" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH, 34 });
    Label& scoreLabel = Text(root, "Score", "0", Theme::TYPE_DISPLAY, Theme::TEXT, { Theme::CONTENT_WIDTH, 90 });
    GameObject& newBest = Ui::CreateNode(root, "NewBest");
    Text(newBest, "text", Ui::Key { "result_new_best" }, Theme::TYPE_TITLE, Theme::NEW_BEST, { Theme::CONTENT_WIDTH - 40, 56 });
    newBest.SetActive(false);
    Label& best = Text(root, "Best", std::string(), Theme::TYPE_BODY, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH, 34 });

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
    controller.LayOut();
}

void ResultSceneController::LayOut()
{
    const ResultLayout at = Arrange(CanvasShape::Of(GetEngine()));
    const auto place = [](GameObject* object, Vec2 position) {
        if (object)
            object->GetTransform().SetLocalPosition({ position.x, position.y, 0 });
    };
    GameObject* root = GetGameObject().Parent();
    if (SongItemView* panel = songInfo.Get())
        place(panel->GetGameObject().Parent(), at.songInfo);
    place(root ? root->Find("ScoreCaption") : nullptr, at.scoreCaption);
    place(lbScore.Get() ? &lbScore->GetGameObject() : nullptr, at.score);
    place(animatorBestScoreEffect.Get(), at.newBest);
    place(lbHighScore.Get() ? &lbHighScore->GetGameObject() : nullptr, at.best);
    buttonsAt = at.buttons;
    if (buttonsShown)
        ShowButtons(false);
    else if (GameObject* row = controlButtons.Get())
        place(row, { buttonsAt.x, row->GetTransform().LocalPosition().y });
}

} // namespace Velto::Pellora
