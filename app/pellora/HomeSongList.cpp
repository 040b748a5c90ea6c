#include "app/pellora/HomeSongList.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

namespace {

const Color BACKGROUND = Color::FromRgb(0x0B1026);
const Color ROW = Color::FromRgb(0x1D2B53);
const Color HINT = Color::FromRgb(0x9AA4B8);
constexpr float ROW_HEIGHT = 96;

} // namespace

void HomeSongList::BuildScene(Engine&, GameObject& root)
{
    Ui::CreatePanel(root, "Background", { 8000, 8000 }, BACKGROUND).SetBlocksTouches(true);
    ScrollList& songList = Ui::CreateScrollList(root, "Songs", { 500, 640 }, ROW_HEIGHT, { 0, -20 });
    songList.spacing = 12;
    // The title band is made after the list, so it is drawn over rows scrolled up under it and
    // takes the touches there.
    Panel& band = Ui::CreatePanel(root, "Band", { 8000, 180 }, BACKGROUND, 0, { 0, 390 });
    band.SetBlocksTouches(true);
    Ui::CreateLabel(band.GetGameObject(), "Title", "Pellora", 64, Color::White(), { 0, 20 });
    Label& wallet = Ui::CreateLabel(band.GetGameObject(), "Wallet", std::string(), 28, HINT, { 0, -40 });
    Ui::CreateLabel(root, "Hint", Ui::Key { "home_pick_song" }, 26, HINT, { 0, -410 });

    HomeSongList& controller = Ui::CreateNode(root, "Controller").AddComponent<HomeSongList>();
    controller.list = &songList;
    controller.lbWallet = &wallet;
    const Handle<HomeSongList> self(&controller);
    songList.Setup(
        [self](GameObject& parent) -> GameObject& {
            Ui::ButtonStyle style;
            style.size = { 480, ROW_HEIGHT };
            style.color = ROW;
            style.fontSize = 30;
            Button& button = Ui::CreateButton(parent, "Row", style, std::string());
            // A long title is drawn smaller rather than past the row's edges.
            button.GetGameObject().Find("text")->GetComponent<Label>()->maxWidth = style.size.x - 40;
            return button.GetGameObject();
        },
        [self](GameObject& row, int index) {
            HomeSongList* home = self.Get();
            Button* button = row.GetComponent<Button>();
            if (!home || !button || index < 0 || index >= static_cast<int>(home->songs.size()))
                return;
            const SongDataModel& song = home->songs[static_cast<std::size_t>(index)];
            row.Find("text")->GetComponent<Label>()->text = song.name + "\n" + song.author;
            button->RemoveAllClickHandlers();
            button->AddClickHandler([self, index] {
                if (HomeSongList* screen = self.Get())
                    screen->Play(index);
            });
        });
}

void HomeSongList::OnShown()
{
    const StoreDataModel& store = GameManager::Instance().StoreData();
    songs.clear();
    for (const auto* part : { &store.listAllSongs, &store.listHotSongs, &store.listNewSongs })
        songs.insert(songs.end(), part->begin(), part->end());
    std::sort(songs.begin(), songs.end(), [](const SongDataModel& a, const SongDataModel& b) { return a.ID < b.ID; });
    if (ScrollList* rows = list.Get())
        rows->SetCount(static_cast<int>(songs.size()));
    if (Label* wallet = lbWallet.Get()) {
        const ProfileHelper& profile = ProfileHelper::Instance();
        wallet->text = "\u2665 " + std::to_string(profile.CurrentLife()) + "    \u25C6 " + std::to_string(profile.CurrentDiamond());
    }
}

void HomeSongList::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void HomeSongList::Play(int index)
{
    if (index < 0 || index >= static_cast<int>(songs.size()))
        return;
    if (!Utils::LivesManager::Instance().CanPlaySong()) {
        SceneManager::Instance().OpenPopup(Scenes::LivesPopup);
        return;
    }
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        session->currentLevel.songData = songs[static_cast<std::size_t>(index)];
    SceneManager::Instance().OpenScene(Scenes::MainGame, {}, true);
}

} // namespace Velto::Pellora
