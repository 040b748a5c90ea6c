#include "timeline/game/SongPicker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"
#include "timeline/game/MUI.h"
#include "timeline/game/SongItem.h"
#include "timeline/game/SongManager.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/UI.h"

#include <algorithm>

namespace Ovo::SongPicker {

using namespace Velto::Platform;
namespace Look = TimelineLook;
constexpr Palette PALETTE = Look::PALETTE;

namespace {

constexpr float ROW_HEIGHT = 84;
constexpr float ROW_GAP = Theme::SPACE_S;
constexpr float BOX_HEIGHT = 700;
constexpr float INSET = Theme::SPACE_L; // between the box's edges and what is on it
// The rows scroll between the title and the message above the Hub button.
constexpr float LIST_TOP = BOX_HEIGHT / 2 - 90;
constexpr float LIST_BOTTOM = -BOX_HEIGHT / 2 + 160;

Ui::ButtonStyle Style(float width) { return Look::ButtonStyle(PALETTE.buttonPrimary, { width, Theme::MIN_TARGET }); }

// One entry: the number at the left, the title and the author beside it, the whole row a
// button, a card like a song's row in the tile game.
SongItem& MakeEntry(GameObject& parent, float width)
{
    Ui::ButtonStyle style = Look::ButtonStyle(PALETTE.card, { width, ROW_HEIGHT });
    style.cornerRadius = Theme::RADIUS_CARD;
    Button& button = Ui::CreateButton(parent, "Song", style, std::string());
    GameObject& row = button.GetGameObject();
    SongItem& item = row.AddComponent<SongItem>();
    const float left = -width / 2;
    item.indexDisplayer = &Ui::CreateLabel(row, "Index", "", Theme::TYPE_HEADING, PALETTE.textMutedOnCard, { left + 34, 0 });
    item.songNameDisplayer = &Ui::CreateLabel(row, "Name", "", Theme::TYPE_BUTTON, PALETTE.text, { left + 72, 14 }, HorizontalAlignment::Left);
    item.songAuthorDisplayer = &Ui::CreateLabel(row, "Author", "", Theme::TYPE_CAPTION, PALETTE.textMutedOnCard, { left + 72, -20 },
        HorizontalAlignment::Left);
    for (Label* label : { item.indexDisplayer, item.songNameDisplayer, item.songAuthorDisplayer })
        label->sortingOrder = 2;
    // A long title or author is drawn smaller, whole, inside the row.
    for (Label* label : { item.songNameDisplayer, item.songAuthorDisplayer })
        label->maxWidth = width - 72 - Theme::SPACE_M;
    const Handle<SongItem> entry(&item);
    button.AddClickHandler([entry] {
        if (SongItem* chosen = entry.Get())
            chosen->PlaySong();
    });
    return item;
}

} // namespace

GameObject& Build(GameObject& root, float halfWidth, UI& ui, SongManager& songs)
{
    Panel& shield = Ui::CreatePanel(root, "SongList", { 2 * halfWidth, Theme::CANVAS_HEIGHT }, PALETTE.shade);
    shield.SetBlocksTouches(true);
    shield.GetGameObject().AddComponent<SortingGroup>().sortingOrder = Look::PANEL_ORDER;
    GameObject& panel = shield.GetGameObject();
    // Sized to its rows: the window's width less margins on a phone, no wider on a landscape window.
    const float width = std::min(2 * (halfWidth - Theme::SPACE_L), Theme::WIDE_COLUMN_WIDTH);
    GameObject& box = Ui::CreatePanel(panel, "Box", { width, BOX_HEIGHT }, PALETTE.box, Theme::RADIUS_POPUP).GetGameObject();
    Ui::CreateLabel(box, "Title", Ui::Key { "tl_songs" }, Theme::TYPE_TITLE, PALETTE.text, { 0, BOX_HEIGHT / 2 - 50 })
        .GetGameObject()
        .GetComponent<Label>()
        ->maxWidth
        = width - 2 * INSET;
    ScrollList& list = Ui::CreateScrollList(box, "Content", { width - 2 * INSET, LIST_TOP - LIST_BOTTOM }, ROW_HEIGHT,
        { 0, (LIST_TOP + LIST_BOTTOM) / 2 });
    list.spacing = ROW_GAP;

    songs.list = &list;
    songs.handler = &panel;
    songs.songItem = [rowWidth = width - 2 * INSET](GameObject& parent) -> SongItem& { return MakeEntry(parent, rowWidth); };

    ui.songUI = &panel;
    ui.songMessage = &Ui::CreateLabel(box, "Message", "", Theme::TYPE_CAPTION, PALETTE.textMuted, { 0, -BOX_HEIGHT / 2 + 130 });
    ui.songMessage->wrapWidth = width - 2 * INSET;
    Button& hub = Ui::CreateButton(box, "Hub", Style(220), Ui::Key { "hub_back" }, { 0, -BOX_HEIGHT / 2 + 60 });
    hub.AddClickHandler([&engine = root.GetEngine()] { MUI::LoadHome(engine); });
    panel.SetActive(false);
    return panel;
}

void AddGameOverButtons(GameObject& box, float width, UI& ui, float y)
{
    // Two buttons with a gap between them and the box's edges, no wider than reads well.
    const float buttonWidth = std::min(200.0f, (width - 3 * Theme::SPACE_M) / 2);
    const float half = (buttonWidth + Theme::SPACE_M) / 2;
    Button& restart = Ui::CreateButton(box, "Restart", Style(buttonWidth), Ui::Key { "tl_restart" }, { -half, y });
    const Handle<UI> stats(&ui);
    restart.AddClickHandler([stats] {
        if (UI* counters = stats.Get())
            counters->Restart();
    });
    Button& hub = Ui::CreateButton(box, "Hub", Style(buttonWidth), Ui::Key { "hub_back" }, { half, y });
    hub.AddClickHandler([&engine = box.GetEngine()] { MUI::LoadHome(engine); });
}

} // namespace Ovo::SongPicker
