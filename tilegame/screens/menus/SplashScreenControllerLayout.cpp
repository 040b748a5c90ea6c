// The layout of the SplashScreen screen: the game's name over the background, the message line
// and the segmented loading bar, hidden until start-up asks for it.

#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/LoadingImagesBar.h"
#include "tilegame/screens/menus/SplashScreenController.h"
#include "tilegame/screens/progress/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;

void SplashScreenController::BuildScene(Engine&, GameObject& root)
{
    Ui::CreatePanel(root, "Background", { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN }, Theme::BACKGROUND);
    Ui::CreateLabel(root, "Title", "Pellora", Theme::TYPE_DISPLAY, Theme::TEXT, { 0, 90 });
    Label& message = ScreenParts::KeyLabel(root, "Message", "loading", Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, -150 });

    GameObject& container = Ui::CreateNode(root, "Loading", { 0, -70 });
    // Stays inactive until ShowLoading, which switches on the tracks, the segments and the bar
    // together, as they all hang on this node.
    container.SetActive(false);
    constexpr float SEGMENT_WIDTH = 44;
    constexpr float GAP = 8;
    // Centre of the leftmost segment, chosen so the row is centred on the node: with 8 segments
    // and a pitch of 44 + 8 = 52, it is -7 * 52 / 2 = -182, and the last one stands at +182.
    const float first = -(SEGMENTS - 1) * (SEGMENT_WIDTH + GAP) / 2;
    for (int i = 0; i < SEGMENTS; ++i)
        Ui::CreateImage(container, "Track", { SEGMENT_WIDTH, 14 }, Theme::PROGRESS_TRACK,
            { first + static_cast<float>(i) * (SEGMENT_WIDTH + GAP), 0 });
    LoadingImagesBar& bar = container.AddComponent<LoadingImagesBar>();
    // Each fill has the size and place of its track. They enter listImages from left to right, the
    // order the bar gets them in.
    for (int i = 0; i < SEGMENTS; ++i)
        bar.listImages.emplace_back(&Ui::CreateImage(container, "Segment", { SEGMENT_WIDTH, 14 }, Theme::PROGRESS_FILL,
            { first + static_cast<float>(i) * (SEGMENT_WIDTH + GAP), 0 }));
    // Called once the list is full, so the starting value reaches all the segments.
    bar.SetProgress(0);

    SplashScreenController& controller = Ui::CreateNode(root, "Controller").AddComponent<SplashScreenController>();
    // Without these three handles the controller's methods would quietly do nothing.
    controller.lbMessage = &message;
    controller.loadingContainer = &container;
    controller.loadingBar = &bar;
}

} // namespace Velto::Pellora
