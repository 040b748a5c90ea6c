#include "timeline/game/HubScene.h"

#include "platform/ads/HouseAds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VersionLabel.h"
#include "platform/ui/Widgets.h"
#include "timeline/ads/AdsInitiator.h"
#include "timeline/ads/BannerAds.h"
#include "timeline/ads/Monetization.h"
#include "timeline/game/AspectRaito.h"
#include "timeline/game/AutoScroll.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Audio.h"
#include "timeline/game/HubPreviews.h"
#include "timeline/game/MUI.h"
#include "timeline/game/OfflineRewards.h"
#include "timeline/game/Relayout.h"
#include "timeline/game/TimelineLook.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace Ovo::HubScene {

using namespace Velto::Platform;
namespace Look = TimelineLook;

namespace {

constexpr float HALF_HEIGHT = Velto::Platform::CANVAS_HALF_HEIGHT;
constexpr Palette PALETTE = Look::PALETTE;
constexpr Vec2 PREVIEW { 190, 220 };
constexpr float CARD_HEIGHT = 520;
constexpr float MAX_CARD_WIDTH = 440;
constexpr float CARD_GAP = Theme::SPACE_L;
constexpr float MARGIN = Theme::SPACE_L; // between the cards or the footer and the window's edge
// A card's title and line stand this far in from its edges.
constexpr float CARD_INSET = Theme::SPACE_M;

// The footer's buttons span the window less its margins, up to the width of the two cards.
float FooterWidth(float halfWidth) { return std::min(2 * (halfWidth - MARGIN), 2 * MAX_CARD_WIDTH + CARD_GAP); }

// The cards' names, left to right.
constexpr const char* CARDS[] = { "TileGame", "TimelineGame", "Learn" };

// Keeps a label showing a text that may change (the wallet), asking twice a second.
class LiveText final : public Component {
public:
    std::function<std::string()> source;
    Label* label { nullptr }; // on this object's subtree, so it lives as long as this

    void Update() override
    {
        // Unscaled time keeps the text fresh while the game is paused. wait starts at 0, so the
        // first update fills the label without a delay.
        wait -= GetEngine().GetTime().unscaledDeltaTime;
        if (wait > 0 || !source || !label)
            return;
        wait = 0.5f;
        label->text = source();
    }
    const char* TypeName() const override { return "LiveText"; }

private:
    float wait { 0 };
};

// Draws the cards' titles at one size. A title too long for its card at the player's text scale
// is drawn smaller, whole (see Label); the others follow it down, so the cards look alike.
class MatchedTitles final : public Component {
public:
    std::vector<Handle<Label>> titles; // built anew with the cards for each window shape

    void LateUpdate() override
    {
        // Each title's size as last drawn, after any shrinking to its room.
        const float textScale = GetEngine().GetAccessibility().TextScale();
        float smallest = std::numeric_limits<float>::infinity();
        for (const Handle<Label>& held : titles) {
            const Label* title = held.Get();
            if (!title)
                return; // the cards are being built again
            const float asLaidOut = title->Footprint().height * textScale;
            if (asLaidOut <= 0 || title->DrawnSize().y <= 0)
                return; // not drawn yet
            smallest = std::min(smallest, title->fontSize * title->DrawnSize().y / asLaidOut);
        }
        // A quarter unit of slack, so the sizes settle instead of creeping down by rounding.
        for (const Handle<Label>& held : titles)
            if (Label* title = held.Get(); title && title->fontSize > smallest + 0.25f)
                title->fontSize = smallest;
    }
    const char* TypeName() const override { return "MatchedTitles"; }
};

// Puts the claim's worth on the offline panel whenever it opens.
class ClaimWorth final : public Component {
public:
    std::function<std::string(double)> text;
    Label* label { nullptr };
    Handle<OfflineRewards> rewards;

    // Runs at each switch-on of the panel, so the text follows the minutes of that opening. If the
    // label, the text or the rewards are missing, the label stays as it was: without a claimText
    // the line remains blank.
    void OnEnable() override
    {
        if (const OfflineRewards* offline = rewards.Get(); offline && label && text)
            label->text = text(offline->totalOfflineMinus());
    }
    const char* TypeName() const override { return "ClaimWorth"; }
};

// `before` is the preview of the card this one replaces (null: none), still alive in this frame.
Label& BuildCard(GameObject& root, const char* name, float x, float width, const char* titleKey, const char* lineKey,
    void (*preview)(GameObject&, Vec2, std::uint32_t), std::function<void(Engine&)> play, GameObject* before = nullptr)
{
    GameObject& card = Ui::CreatePanel(root, name, { width, CARD_HEIGHT }, PALETTE.card, Theme::RADIUS_CARD, { x, 40 }).GetGameObject();
    // The title and the line under it hang from their tops and grow downwards with the text
    // scale, the title into a gap left for it, the line towards the preview, which it gives way to.
    const float titleTop = CARD_HEIGHT / 2 - CARD_INSET;
    LocalizedLabel& title = Ui::CreateLabel(card, "Title", Ui::Key { titleKey }, Theme::TYPE_HEADING, PALETTE.text, { 0, titleTop });
    Label& titleText = *title.GetGameObject().GetComponent<Label>();
    titleText.maxWidth = width - 2 * CARD_INSET;
    titleText.verticalAlignment = VerticalAlignment::Top;
    LocalizedLabel& line = Ui::CreateLabel(card, "Line", Ui::Key { lineKey }, Theme::TYPE_CAPTION, PALETTE.textMutedOnCard,
        { 0, titleTop - 2 * Theme::TYPE_HEADING - Theme::SPACE_S });
    if (Label* text = line.GetGameObject().GetComponent<Label>()) {
        text->wrapWidth = width - 2 * CARD_INSET;
        text->verticalAlignment = VerticalAlignment::Top;
    }
    // Three cards on a narrow screen leave no room for the line under the title.
    constexpr float NARROWEST_WITH_LINE = 220;
    line.GetGameObject().SetActive(width >= NARROWEST_WITH_LINE);
    // The preview of the layout before goes on moving where it was, when its size stays.
    const Vec2 previewSize { std::min(PREVIEW.x, width - 30), PREVIEW.y };
    const ClipRect* beforeClip = before ? before->GetComponentInChildren<ClipRect>(true) : nullptr;
    if (beforeClip && beforeClip->size == previewSize) {
        before->SetParent(&card, Reparent::KeepLocalPosition);
    } else {
        GameObject& area = Ui::CreateNode(card, "PreviewArea", { 0, 0 });
        preview(area, previewSize, 7);
    }
    Button& button = Ui::CreateButton(card, "Play", Look::ButtonStyle(PALETTE.buttonOnCard, { width - 2 * Theme::SPACE_L, Theme::BUTTON_HEIGHT }),
        Ui::Key { "hub_play" }, { 0, -205 });
    button.AddClickHandler([&engine = root.GetEngine(), play] {
        Audio::Play(AudioList::Btn, AudioCategory::SoundEffect);
        play(engine);
    });
    return titleText;
}

// The timeline game's songs passing by under its preview, a ticker.
ScrollList* BuildSongTicker(GameObject& card, float width)
{
    const GameConfig* config = GameConfig::instance();
    if (!config || config->levelManager.musics.empty())
        return nullptr;
    // Tall enough for a name's accents and descenders, which the ticker's edges would slice.
    constexpr float ROW = 48;
    ScrollList& list = Ui::CreateScrollList(card, "SongTicker", { width - 2 * CARD_INSET, ROW }, ROW, { 0, -135 });
    std::vector<std::string> names;
    for (const Music& music : config->levelManager.musics)
        names.push_back(Localization::Of(card.GetEngine()).Get(music.name));
    // A long name is drawn smaller, whole, rather than sliced by the card's narrow edges.
    list.Setup(
        [width](GameObject& parent) -> GameObject& {
            Label& name = Ui::CreateLabel(parent, "Song", "", Theme::TYPE_BODY, PALETTE.textMutedOnCard);
            name.maxWidth = width - 2 * CARD_INSET - Theme::SPACE_S;
            return name.GetGameObject();
        },
        [names](GameObject& row, int index) {
            if (Label* label = row.GetComponent<Label>())
                label->text = names[static_cast<std::size_t>(index) % names.size()];
        });
    // Twice round, so the ticker runs on from its last name to its first. It steps a name at a
    // time and rests on each, so a player reads whole names rather than halves sliding past.
    list.SetCount(static_cast<int>(2 * names.size()));
    AutoScroll& scroll = card.AddComponent<AutoScroll>();
    scroll.scrollView = &list;
    scroll.holdSeconds = 1.6f;
    scroll.glideSeconds = 0.35f;
    scroll.roundRows = static_cast<int>(names.size());
    return &list;
}

// The offline reward's panel, on the root's OfflineRewards, which outlives every layout: the
// reward it found stays offered, and once claimed stays claimed, whatever size comes.
void BuildOfflinePanel(GameObject& root, float halfWidth, const HubOptions& options, OfflineRewards& rewards)
{
    Panel& shield = Ui::CreatePanel(root, "OfflineReward", { 2 * halfWidth, 2 * HALF_HEIGHT }, PALETTE.shade);
    shield.SetBlocksTouches(true);
    GameObject& panel = shield.GetGameObject();
    const float width = std::min(2 * (halfWidth - MARGIN), Theme::WIDE_COLUMN_WIDTH);
    GameObject& box = Ui::CreatePanel(panel, "Box", { width, 380 }, PALETTE.box, Theme::RADIUS_POPUP).GetGameObject();
    Ui::CreateLabel(box, "Title", Ui::Key { "hub_offline_title" }, Theme::TYPE_TITLE, PALETTE.text, { 0, 140 })
        .GetGameObject()
        .GetComponent<Label>()
        ->maxWidth
        = width - 2 * Theme::SPACE_L;
    Ui::CreateLabel(box, "Away", Ui::Key { "hub_offline_away" }, Theme::TYPE_BODY, PALETTE.textMuted, { 0, 82 });
    Label& minutes = Ui::CreateLabel(box, "Minutes", "", Theme::TYPE_MARK_LARGE, PALETTE.accent, { 0, 24 });
    Ui::CreateLabel(box, "Unit", Ui::Key { "hub_offline_minutes" }, Theme::TYPE_CAPTION, PALETTE.textMuted, { 0, -28 });
    Label& worth = Ui::CreateLabel(box, "Worth", "", Theme::TYPE_BODY, PALETTE.text, { 0, -70 });
    Button& claim = Ui::CreateButton(box, "Claim", Look::ButtonStyle(PALETTE.buttonPrimary, { 240, Theme::BUTTON_HEIGHT }),
        Ui::Key { "hub_offline_claim" }, { 0, -140 });

    // A reward on offer when the window changed shape is offered on the new panel, not again.
    const bool offered = rewards.offlineRewardUI && rewards.offlineRewardUI->ActiveSelf();
    rewards.offlineRewardUI = &panel;
    rewards.rewardAmountDisplayer = &minutes;
    ClaimWorth& claimWorth = panel.AddComponent<ClaimWorth>();
    claimWorth.text = options.claimText;
    claimWorth.label = &worth;
    claimWorth.rewards = Handle<OfflineRewards>(&rewards);
    const Handle<OfflineRewards> offline(&rewards);
    const Handle<GameObject> shown(&panel);
    claim.AddClickHandler([offline, shown] {
        Audio::Play(AudioList::Btn, AudioCategory::SoundEffect);
        if (OfflineRewards* reward = offline.Get())
            reward->ClaimReward();
        if (GameObject* open = shown.Get())
            open->SetActive(false);
    });
    panel.SetActive(false);
    if (offered) {
        rewards.setTotalOfflineMinus(rewards.totalOfflineMinus());
        panel.SetActive(true);
    }
}

void BuildFooter(Engine& engine, GameObject& root, float halfWidth, const HubOptions& options)
{
    if (options.walletText) {
        Label& wallet = Ui::CreateLabel(root, "Wallet", "", Theme::TYPE_BODY, PALETTE.accent, { halfWidth - MARGIN, HALF_HEIGHT - 40 },
            HorizontalAlignment::Right);
        LiveText& live = wallet.GetGameObject().AddComponent<LiveText>();
        live.source = options.walletText;
        live.label = &wallet;
    }
    if (options.onRewardVideoCompleted) {
        const std::string offer = options.rewardOffer ? options.rewardOffer() : std::string();
        const Ui::ButtonStyle style = Look::ButtonStyle(PALETTE.buttonReward, { FooterWidth(halfWidth), Theme::MIN_TARGET }, Theme::TYPE_BODY);
        Button& watch = offer.empty() ? Ui::CreateButton(root, "WatchPromotion", style, Ui::Key { "hub_watch" }, { 0, -262 })
                                      : Ui::CreateButton(root, "WatchPromotion", style, offer, { 0, -262 });
        const auto paid = options.onRewardVideoCompleted;
        watch.AddClickHandler([paid] {
            Audio::Play(AudioList::Btn, AudioCategory::SoundEffect);
            Monetization::ShowRewardVideo(paid, nullptr, nullptr);
        });
    }
    if (auto* house = dynamic_cast<HouseAds*>(AdService::Of(engine))) {
        Toggle& promotions = Ui::CreateToggle(root, "Promotions",
            Look::ButtonStyle(PALETTE.buttonSecondary, { FooterWidth(halfWidth), Theme::MIN_TARGET }, Theme::TYPE_CAPTION),
            Ui::Key { "hub_promotions" }, { 0, -336 });
        promotions.SetIsOn(house->PromotionsOn(), ToggleNotify::No);
        promotions.AddValueChangedHandler([&engine](bool on) {
            if (auto* service = dynamic_cast<HouseAds*>(AdService::Of(engine)))
                service->SetPromotionsOn(on);
        });
    }
    Label& version = Ui::CreateLabel(root, "Version", "", Theme::TYPE_FINE, PALETTE.textMuted, { -halfWidth + MARGIN, -HALF_HEIGHT + 90 },
        HorizontalAlignment::Left);
    version.GetGameObject().AddComponent<Velto::VersionLabel>().lbVersion = &version;
}

// The camera's size by the window's shape: narrow phones get a taller view, so both cards keep
// their width.
std::vector<AspectFilter> CameraFilters() { return { { 1080, 1920, HALF_HEIGHT }, { 1080, 2340, 540 }, { 1536, 2048, HALF_HEIGHT } }; }

// Everything the hub shows, built under the root for the window's shape of the moment. Built
// again for each new shape: the components on the root itself (the offline reward, the matched
// titles, the banner) stay, and what the player sees carries on (the reward on offer, the
// ticker's song, the previews where their size stays, the keyboard focus).
void LayOut(GameObject& root, const HubOptions& options)
{
    Engine& engine = root.GetEngine();
    const KeptFocus focus(root);
    float tickerOffset = 0;
    if (GameObject* ticker = root.Find(std::string(CARDS[1]) + "/SongTicker"))
        tickerOffset = ticker->GetComponent<ScrollList>()->ScrollOffset();
    GameObject* previews[std::size(CARDS)] {};
    for (std::size_t i = 0; i < std::size(previews); ++i)
        previews[i] = root.Find(std::string(CARDS[i]) + "/PreviewArea");
    DiscardChildren(root);

    const Vec2 screen = engine.ScreenSize();
    const float screenAspect = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    const float halfWidth = AspectRaito::Choose(CameraFilters(), screenAspect).orthoSize * screenAspect;
    Ui::CreateLabel(root, "Title", "Pellora", Theme::TYPE_TITLE, PALETTE.text, { 0, HALF_HEIGHT - 90 });
    Ui::CreateLabel(root, "Choose", Ui::Key { "hub_choose" }, Theme::TYPE_BODY, PALETTE.textMuted, { 0, HALF_HEIGHT - 145 });
    // Two cards side by side, or three with the Learn mode, evenly over the width and no wider
    // than reads well on a landscape window.
    const int cards = options.openLearn ? 3 : 2;
    const float cardWidth = std::min((2 * (halfWidth - MARGIN) - CARD_GAP * static_cast<float>(cards - 1)) / static_cast<float>(cards),
        MAX_CARD_WIDTH);
    const float step = cardWidth + CARD_GAP;
    const float first = -step * static_cast<float>(cards - 1) / 2;
    MatchedTitles& titles = *root.GetComponent<MatchedTitles>();
    titles.titles.clear();
    titles.titles.emplace_back(&BuildCard(root, CARDS[0], first, cardWidth, "hub_tiles_title", "hub_tiles_line", HubPreviews::FallingTiles,
        static_cast<void (*)(Engine&)>(MUI::LoadMTV), previews[0]));
    titles.titles.emplace_back(&BuildCard(root, CARDS[1], first + step, cardWidth, "hub_timeline_title", "hub_timeline_line",
        HubPreviews::TravellingNotes, static_cast<void (*)(Engine&)>(MUI::LoadMAH), previews[1]));
    if (options.openLearn)
        titles.titles.emplace_back(&BuildCard(
            root, CARDS[2], first + 2 * step, cardWidth, "hub_learn_title", "hub_learn_line", HubPreviews::FallingBarsOverKeys,
            [open = options.openLearn](Engine&) { open(); }, previews[2]));
    if (ScrollList* ticker = BuildSongTicker(*root.Find(CARDS[1]), cardWidth))
        ticker->SetScrollOffset(tickerOffset);
    BuildFooter(engine, root, halfWidth, options);
    BuildOfflinePanel(root, halfWidth, options, *root.GetComponent<OfflineRewards>());
    focus.Restore(root);
}

} // namespace

void Build(Engine& engine, const HubOptions& options)
{
    if (!Localization::Of(engine).Loaded())
        Localization::Of(engine).LoadShipped();
    GameObject& initiators = engine.CreateObject("Initiators");
    initiators.AddComponent<AudioInitiator>();
    engine.CreateObject("AdMobInitiator").AddComponent<AdMobInitiator>();
    engine.CreateObject("PavixAdsInitiator").AddComponent<PavixAdsInitiator>();

    GameObject& backdrop = engine.CreateObject("Backdrop");
    Camera& background = backdrop.AddComponent<Camera>();
    background.backgroundColor = PALETTE.background;
    background.cullingMask = 0;
    Camera& canvas = CreateCanvasCamera(engine);
    canvas.GetGameObject().SetParent(&backdrop, Reparent::KeepLocalPosition);
    canvas.GetGameObject().AddComponent<AspectRaito>().filters = CameraFilters();

    GameObject& root = Ui::CreateRoot(engine, "MHome");
    root.AddComponent<MUI>();
    root.AddComponent<MatchedTitles>();
    root.AddComponent<BannerAds>();
    OfflineRewards& rewards = root.AddComponent<OfflineRewards>();
    rewards.formatters = { CurrencyFormatter(1000, 1, "", 0, ""), CurrencyFormatter(1000000, 1000, "K", 1, ".") };
    rewards.minimumOfflineMinutes = options.minimumOfflineMinutes;
    rewards.maximumOfflineHours = options.maximumOfflineHours;
    LayOut(root, options);
    Relayout& relayout = root.AddComponent<Relayout>();
    relayout.laidOutFor = engine.ScreenSize();
    relayout.layout = [options](GameObject& hub) { LayOut(hub, options); };
    Audio::Play(AudioList::HubMusic, AudioCategory::BackgroundMusic);
}

// The scene's builder owns the options, so each load of the hub builds from the same set. NAME has
// to equal MUI::HOME_SCENE, which LoadHome loads.
void Register(Engine& engine, HubOptions options)
{
    engine.RegisterScene(NAME, [options = std::move(options)](Engine& current) { Build(current, options); });
    // The tile game comes back through an empty scene: its screens live on the scene kit.
    engine.RegisterScene(MUI::TILE_GAME_RETURN_SCENE, [](Engine&) {});
}

} // namespace Ovo::HubScene
