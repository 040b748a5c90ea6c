/*
 * Builds a screen out of ready-made parts and ties its two buttons to a controller placed under
 * the same root. BuildScene is static because it runs before there is an instance; it creates that
 * instance itself. The controller holds no state, and each of its handlers passes the request on
 * to the SceneManager singleton.
 */
#include "app/pellora/HomeSongList.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "progression/SceneManager.h"
#include "progression/screens/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;
using ScreenParts::ButtonKind;

void HomeSongList::BuildScene(Engine&, GameObject& root)
{
    ScreenParts::Background(root);
    ScreenParts::Text(root, "Title", "Pellora", 88, Theme::TEXT, { Theme::CONTENT_WIDTH, 110 }, { 0, 250 });
    Label& wallet = ScreenParts::Text(root, "Wallet", ScreenParts::WalletText(), Theme::TYPE_BODY, Theme::TEXT_MUTED,
        { Theme::CONTENT_WIDTH, 34 }, { 0, 160 });
    // The text above is only the value at build time; this component is attached to the label's
    // own object.
    wallet.GetGameObject().AddComponent<WalletLabel>();
    const Vec2 size { 340, 84 };
    Button& songs = ScreenParts::Button(root, "Songs", ButtonKind::Primary, size, Ui::Key { "btn_play" }, { 0, 0 });
    Button& achievements = ScreenParts::Button(root, "Achievements", ButtonKind::Secondary, size, Ui::Key { "btn_achievements" }, { 0, -110 });
    ScreenParts::Text(root, "Hint", Ui::Key { "home_pick_song" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH, 70 }, { 0, -300 }, 2);

    // Created under root, so it goes when the screen goes. It must exist before the clicks below
    // can be bound to it.
    HomeSongList& controller = Ui::CreateNode(root, "Controller").AddComponent<HomeSongList>();
    ScreenParts::OnClick(songs, controller, &HomeSongList::OpenSongList);
    ScreenParts::OnClick(achievements, controller, &HomeSongList::OpenAchievements);
}

// Asks the player first instead of leaving at once.
void HomeSongList::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void HomeSongList::OpenSongList() { SceneManager::Instance().OpenScene(Scenes::SongList, {}, true); }

void HomeSongList::OpenAchievements() { SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, true); }

} // namespace Velto::Pellora
