// The layout of a song row: a card that is the row's button, the number at its left, title and
// author beside it, and at its right either the star or crown marks (playable) or the stars
// still missing over a buy button with the price (locked). A banner sits on the card's top edge.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongItemView.h"

namespace Velto::Pellora {

using namespace Platform;
using ScreenParts::Text;

namespace {

constexpr float WIDTH = Theme::CONTENT_WIDTH;
constexpr float CARD_HEIGHT = SongItemView::ROW_HEIGHT;
constexpr float MARKS_X = WIDTH / 2 - 70;

ToggleMark& Mark(GameObject& parent, const char* name, const char* glyphOn, const char* glyphOff, Color on, float x)
{
    GameObject& node = Ui::CreateNode(parent, name, { x, 0 });
    Label& offLook = Ui::CreateLabel(node, "off", glyphOff, Theme::TYPE_MARK, Theme::STAR_OFF);
    Label& onLook = Ui::CreateLabel(node, "on", glyphOn, Theme::TYPE_MARK, on);
    ToggleMark& mark = node.AddComponent<ToggleMark>();
    mark.SetLooks(&onLook.GetGameObject(), &offLook.GetGameObject());
    return mark;
}

GameObject& Banner(GameObject& parent, const char* name, const char* key, Color color)
{
    // Above the row's number, from the card's edge to where the title starts.
    // Tall enough for a word of Japanese or Korean at the largest text.
    constexpr Vec2 size { 58, 26 };
    Panel& banner = Ui::CreatePanel(parent, name, size, color, 7, { -WIDTH / 2 + size.x / 2, CARD_HEIGHT / 2 - 20 });
    Text(banner.GetGameObject(), "text", Ui::Key { key }, Theme::TYPE_CAPTION - 5, Theme::BANNER_TEXT, { size.x - 4, size.y - 2 });
    banner.GetGameObject().SetActive(false);
    return banner.GetGameObject();
}

Ui::ButtonStyle BuyStyle()
{
    Ui::ButtonStyle style = ScreenParts::Style(ScreenParts::ButtonKind::Buy, { 118, Theme::MIN_TARGET });
    style.color = Theme::BUTTON_ON_CARD;
    return style;
}

} // namespace

SongItemView& SongItemView::Build(GameObject& parent, Parts parts)
{
    Ui::ButtonStyle style = ScreenParts::Style(ScreenParts::ButtonKind::Secondary, { WIDTH, CARD_HEIGHT });
    style.color = Theme::CARD;
    style.cornerRadius = Theme::RADIUS_CARD;
    Button& card = Ui::CreateButton(parent, "Song", style, std::string());
    card.pressedScale = 0.98f;
    GameObject& row = card.GetGameObject();
    SongItemView& item = row.AddComponent<SongItemView>();

    const bool full = parts == Parts::Full;
    const float textX = full ? -WIDTH / 2 + 58 : -WIDTH / 2 + Theme::SPACE_L;
    const float textWidth = MARKS_X - 70 - textX;
    if (full)
        item.lbIndex = &Text(row, "Index", std::string(), Theme::TYPE_BODY, Theme::TEXT_MUTED_ON_CARD, { 40, 34 }, { -WIDTH / 2 + 30, -8 });
    // A long title takes two lines rather than shrinking out of sight.
    item.lbSongTitle = &Text(row, "Title", std::string(), Theme::TYPE_HEADING, Theme::TEXT, { textWidth, 56 }, { textX, 14 }, 2,
        HorizontalAlignment::Left);
    item.lbAuthor = &Text(row, "Author", std::string(), Theme::TYPE_CAPTION, Theme::TEXT_MUTED_ON_CARD, { textWidth, 26 }, { textX, -34 }, 1,
        HorizontalAlignment::Left);

    GameObject& unlocked = Ui::CreateNode(row, "Unlocked", { MARKS_X, 0 });
    item.unlockedGroup = &unlocked;
    for (int i = 0; i < 3; ++i)
        item.starImages.emplace_back(&Mark(unlocked, "Star", "\u2605", "\u2606", Theme::STAR_ON, (static_cast<float>(i) - 1) * 38));
    for (int i = 0; i < 3; ++i)
        item.crownImages.emplace_back(&Mark(unlocked, "Crown", "\u265B", "\u2654", Theme::CROWN_ON, (static_cast<float>(i) - 1) * 38));

    if (full) {
        GameObject& locked = Ui::CreateNode(row, "Locked", { MARKS_X, 0 });
        item.lockedGroup = &locked;
        // The price's button as big as a finger needs at the card's foot, the stars still missing
        // in two lines of the caption's size above it.
        constexpr float buyY = -CARD_HEIGHT / 2 + Theme::SPACE_S + Theme::MIN_TARGET / 2;
        constexpr float missingHeight = CARD_HEIGHT / 2 - Theme::SPACE_S / 2 - (buyY + Theme::MIN_TARGET / 2);
        item.lblDeficientStar = &Text(locked, "Missing", std::string(), Theme::TYPE_CAPTION, Theme::TEXT, { 132, missingHeight },
            { 0, CARD_HEIGHT / 2 - Theme::SPACE_S / 2 - missingHeight / 2 }, 2);
        Button& buy = Ui::CreateButton(locked, "Buy", BuyStyle(), std::string(), { 0, buyY });
        Text(buy.GetGameObject(), "Gem", "\u25C6", Theme::TYPE_BODY, Theme::DIAMOND, { 30, 40 }, { -34, 0 });
        item.priceRuby = &Text(buy.GetGameObject(), "Price", std::string(), Theme::TYPE_BODY, Theme::BUTTON_TEXT, { 70, 40 }, { 14, 0 });
        ScreenParts::OnClick(buy, item, &SongItemView::OnSongBuyItemClicked);
        locked.SetActive(false);
        item.bannerHot = &Banner(row, "Hot", "banner_hot", Theme::BANNER_HOT);
        item.bannerNew = &Banner(row, "New", "banner_new", Theme::BANNER_NEW);
    }
    ScreenParts::OnClick(card, item, &SongItemView::OnSongItemClicked);
    return item;
}

} // namespace Velto::Pellora
