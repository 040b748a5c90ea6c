/*
 * Shows the daily rewards and pays out the one that is due. The offer text passed to OnSet yields
 * the current day's index, from which each item learns its gifts and whether it is claimed,
 * claimable or still to come. Each item also keeps the offer text, because claiming stores it in
 * the preferences as the record of the claim. OnSet must therefore run before an item can be
 * claimed.
 */
#include "tilegame/screens/menus/DailyRewardPopUp.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/progress/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;

const std::vector<int>& DailyRewardPopUp::DefaultDiamonds()
{
    // The position is the day counted from 0 and is shared with DefaultLives: position 3, shown as
    // day 4, gives 0 diamonds and 3 lives.
    static const std::vector<int> diamonds { 5, 7, 9, 0, 5, 7, 10 };
    return diamonds;
}

const std::vector<int>& DailyRewardPopUp::DefaultLives()
{
    static const std::vector<int> lives { 0, 0, 0, 3, 2, 3, 5 };
    return lives;
}

void DailyRewardPopUp::OnSet(const std::any& data)
{
    // Missing data or data of another type gives a null pointer and is treated as an empty offer.
    const auto* offer = std::any_cast<std::string>(&data);
    stringDateAndIndex = offer ? *offer : std::string();
    dayIndex = DailyRewardCheck::IndexOf(stringDateAndIndex);
    InitUI();
}

void DailyRewardPopUp::InitUI()
{
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    // Each list falls back on its own, so configured diamonds can be combined with the default
    // lives.
    const std::vector<int>& diamonds = config.dailyrewardDiamonds.empty() ? DefaultDiamonds() : config.dailyrewardDiamonds;
    const std::vector<int>& lives = config.dailyrewardLives.empty() ? DefaultLives() : config.dailyrewardLives;
    for (std::size_t i = 0; i < listDailyItem.size(); ++i) {
        DailyRewardItemView* item = listDailyItem[i].Get();
        if (!item)
            continue;
        // An item past the end of one list keeps the amount it already had for that gift; one past
        // the end of both is not set up at all.
        if (i < diamonds.size())
            item->diamondReward = diamonds[i];
        if (i < lives.size())
            item->liveReward = lives[i];
        if (i >= diamonds.size() && i >= lives.size())
            continue;
        const int day = static_cast<int>(i);
        // With dayIndex 2, items 0 and 1 are claimed, item 2 can be claimed and the later ones
        // must wait.
        const DailyRewardType type = day < dayIndex ? DailyRewardType::Claimed
            : day == dayIndex                       ? DailyRewardType::Claimable
                                                    : DailyRewardType::Unclaimable;
        item->InitUI(type, stringDateAndIndex, day);
    }
}

void DailyRewardPopUp::ClosePopUp() { SceneManager::Instance().CloseScene(); }

void DailyRewardItemView::InitUI(DailyRewardType dailyType, const std::string& offerText, int dayindex)
{
    type = dailyType;
    dayAndIndex = offerText;
    if (Label* date = lblDate.Get()) {
        // Days count from 0 in the code but from 1 on the screen, so index 0 reads as day 1.
        if (LocalizedFormat* caption = date->GetGameObject().GetComponent<LocalizedFormat>())
            caption->Set(DAY_CAPTION_KEY, std::to_string(dayindex + 1));
        else
            date->text = LocalizedFormat::Format(Localization::Of(GetEngine()).Get(DAY_CAPTION_KEY), std::to_string(dayindex + 1));
    }
    GameObject* diamond = diamondObj.Get();
    GameObject* heart = heartObj.Get();
    // The original places are recorded once, before anything is moved. InitUI can run again, and
    // reading them then would take a shifted place for the original one.
    if (diamond && heart && !homesKept) {
        diamondHome = diamond->GetTransform().LocalPosition();
        heartHome = heart->GetTransform().LocalPosition();
        homesKept = true;
    }
    // One gift alone moves to where the pair's middle was.
    if (diamond) {
        // A gift of 0 is hidden, and the other one is then centred. With 5 diamonds and 0 lives
        // the diamond stands GROUP_SHIFT to the left of the heart's place; with both gifts each
        // returns to its own.
        diamond->SetActive(diamondReward != 0);
        diamond->GetTransform().SetLocalPosition(liveReward == 0 ? heartHome - Vec3 { GROUP_SHIFT, 0, 0 } : diamondHome);
    }
    if (heart) {
        heart->SetActive(liveReward != 0);
        heart->GetTransform().SetLocalPosition(diamondReward == 0 ? heartHome - Vec3 { GROUP_SHIFT, 0, 0 } : heartHome);
    }
    if (Label* amount = lblDiamond.Get())
        amount->text = "x" + std::to_string(diamondReward);
    if (Label* amount = lblHeart.Get())
        amount->text = "x" + std::to_string(liveReward);
    // The claim button, the claimed mark and the blur each belong to one type, so at most one of
    // them is visible.
    if (Button* claim = btnClaim.Get())
        claim->GetGameObject().SetActive(type == DailyRewardType::Claimable);
    if (GameObject* done = completedClaim.Get())
        done->SetActive(type == DailyRewardType::Claimed);
    if (GameObject* blur = blurBG.Get())
        blur->SetActive(type == DailyRewardType::Unclaimable);
}

void DailyRewardItemView::Claim()
{
    if (type != DailyRewardType::Claimable)
        return;
    ProfileHelper& profile = ProfileHelper::Instance();
    // Rewards are added to what the player holds: the default fifth day adds 5 diamonds and 2
    // lives.
    profile.SetCurrentDiamond(profile.CurrentDiamond() + diamondReward);
    profile.SetCurrentLife(profile.CurrentLife() + liveReward);
    Preferences& prefs = GetEngine().Prefs();
    // The whole offer text is stored, not just the day's number, and saved at once so that the
    // claim is kept along with the reward.
    prefs.SetString(DailyRewardCheck::KEY_DAILY_REWARD, dayAndIndex);
    prefs.Save();
    type = DailyRewardType::Claimed; // a second tap before the pop-up goes claims nothing
    SceneManager::Instance().CloseScene();
}

} // namespace Velto::Pellora
