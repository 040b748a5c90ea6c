/*
 * Fills the lives pop-up from the configuration's two parallel lists, lives and prices, and
 * carries out the exchange when an offer is clicked. OnEnable gives the offer buttons their
 * amounts and a callback into the controller, so a click runs from the item's Clicked to
 * OnLifeItemClicked, which changes the profile, refreshes the count and pulses the heart. The life
 * count is read afresh from ProfileHelper, on a LifeChanged message or after a purchase, while
 * Update polls LivesManager for the countdown.
 */
#include "tilegame/screens/progress/LivesPopUpController.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Localization.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/bus/MessageBus.h"

#include <algorithm>
#include <cstdio>

namespace Velto::Pellora {

using namespace Platform;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

void LivesExchangeItem::Show(std::int32_t lives, std::int32_t diamonds)
{
    livesValue = lives;
    price = diamonds;
    if (Label* label = lblEnergySupply.Get())
        label->text = "x" + std::to_string(lives);
    if (Label* label = lblRubyPrice.Get())
        label->text = "x" + std::to_string(diamonds);
}

void LivesExchangeItem::Clicked()
{
    // The callback is empty until the controller's OnEnable binds it, and calling an empty
    // std::function throws.
    if (OnLifeItemClicked)
        OnLifeItemClicked(*this);
}

const std::vector<int>& LivesPopUpController::DefaultLives()
{
    static const std::vector<int> lives { 5, 10, 20, 60 };
    return lives;
}

const std::vector<int>& LivesPopUpController::DefaultPrices()
{
    // Paired by index with DefaultLives: 10 lives, at index 1, cost 45 diamonds. A change to one
    // list needs the same change in the other.
    static const std::vector<int> prices { 25, 45, 85, 200 };
    return prices;
}

void LivesPopUpController::OnEnable()
{
    GameConfigModel& config = GameManager::Instance().GameConfigs();
    // Both lists are replaced together, so default lives are not paired with configured prices.
    // They are written into the shared configuration, where OnLifeItemClicked later looks up the
    // offer's place.
    if (config.lives_exchange_values.empty()) {
        config.lives_exchange_values = DefaultLives();
        config.lives_exchange_prices = DefaultPrices();
    }
    // The callbacks hold a handle instead of a bare this, and look the controller up again at the
    // time of the click.
    const Handle<LivesPopUpController> self(this);
    for (std::size_t i = 0; i < listLivesExchangeItem.size(); ++i) {
        LivesExchangeItem* item = listLivesExchangeItem[i].Get();
        if (!item)
            continue;
        // An offer without a price (a shorter price list) is not offered.
        const bool offered = i < config.lives_exchange_values.size() && i < config.lives_exchange_prices.size();
        item->GetGameObject().SetActive(offered);
        if (!offered)
            continue;
        item->Show(config.lives_exchange_values[i], config.lives_exchange_prices[i]);
        item->OnLifeItemClicked = [self](LivesExchangeItem& clicked) {
            if (LivesPopUpController* popup = self.Get())
                popup->OnLifeItemClicked(clicked);
        };
    }
    // OnDisable unsubscribes with the same object and method, so the two calls must stay matched.
    MessageBus::Instance().Subscribe(MessageBusType::LifeChanged, { *this, &LivesPopUpController::OnLivesChanged });
    ShowLives();
}

void LivesPopUpController::OnDisable()
{
    MessageBus::Instance().Unsubscribe(MessageBusType::LifeChanged, { *this, &LivesPopUpController::OnLivesChanged });
}

void LivesPopUpController::Update()
{
    Label* label = lbNextLife.Get();
    if (!label)
        return;
    const Utils::LivesManager& lives = Utils::LivesManager::Instance();
    // No running countdown is represented by -1, which is also the initial shownSeconds. The label
    // is therefore left alone, with the empty text it was built with, until a countdown first
    // starts.
    const int seconds = lives.IsCountingDown() ? std::max(lives.SecondsRemaining(), 0) : -1;
    if (seconds == shownSeconds)
        return;
    shownSeconds = seconds;
    label->GetGameObject().SetActive(seconds >= 0);
    if (seconds < 0)
        return;
    char clock[16];
    // 125 seconds gives "2:05". Even the largest 32-bit int needs only 12 bytes here, terminator
    // included.
    std::snprintf(clock, sizeof clock, "%d:%02d", seconds / 60, seconds % 60);
    label->text = Localization::Of(GetEngine()).Get("pu_lives_next") + " " + clock;
}

void LivesPopUpController::OnLivesChanged(const Utils::MessageBus::Message&) { ShowLives(); }

void LivesPopUpController::ShowLives()
{
    if (Label* label = lbCurrentLives.Get())
        label->text = std::to_string(ProfileHelper::Instance().CurrentLife());
}

void LivesPopUpController::OnLifeItemClicked(LivesExchangeItem& item)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    // A balance equal to the price is enough; a smaller one leaves lives and diamonds as they
    // were.
    if (profile.CurrentDiamond() < item.price)
        return;
    profile.SetCurrentLife(profile.CurrentLife() + item.livesValue);
    profile.SetCurrentDiamond(profile.CurrentDiamond() - item.price); // saves the profile
    ShowLives();
    const std::vector<int>& lives = GameManager::Instance().GameConfigs().lives_exchange_values;
    // The pulse count is the offer's place in the list, not the number of lives: 20 lives in the
    // default list is at index 2, so 3 pulses. If an amount occurs twice, the first place counts.
    if (const auto found = std::find(lives.begin(), lives.end(), item.livesValue); found != lives.end())
        PlayLifeBar(static_cast<int>(found - lives.begin()) + 1);
    Log::Info("Bought in-game item life x" + std::to_string(item.livesValue) + " for " + std::to_string(item.price) + " diamonds");
}

void LivesPopUpController::PlayLifeBar(int pulses)
{
    // Recorded before the heart is looked up, so LastLifeBarTrigger changes even when there is no
    // heart to animate.
    lastTrigger = "life" + std::to_string(pulses);
    GameObject* heart = lifeBarEffect.Get();
    if (!heart)
        return;
    // One beat of the heart for each step up the offers: a bigger offer, a longer cheer.
    Tweening::KillTweensOf(*heart);
    // A pulse cut short by another purchase can leave the heart enlarged, so it returns to its
    // normal size before the next one starts. Each beat takes two loops, out and back: 3 pulses
    // make 6 loops, ending at scale 1.
    heart->GetTransform().SetLocalScale({ 1, 1, 1 });
    Tweening::Scale(*heart, 1.35f, 0.14f).SetLoops(pulses * 2, LoopType::Yoyo).SetEase(Ease::OutQuad);
}

void LivesPopUpController::CloseThisPopUp() { SceneManager::Instance().CloseScene(); }

} // namespace Velto::Pellora
