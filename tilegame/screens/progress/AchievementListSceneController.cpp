/*
 * Fills the achievement cards from the achievement records and switches between the tabs. OnShown
 * refreshes every view; each view stores the IDs of its type and tells its list the new count, and
 * the list's row callback then has a card show the ID at its index. Cards and views keep IDs, not
 * records, so each Show or Claim looks the record up again and sees its current state. currentTab
 * is the shared state that ShowTab, OnShown and Keep work on.
 */
#include "tilegame/screens/progress/AchievementListSceneController.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "progression/AchievementHelper.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

using namespace Platform;
using Achievement::AchievementModel;

namespace {

// Gives null for an ID the manager does not know, so callers check before reading. The pointer
// leads into the achievement's own data and is used at once, not stored.
const AchievementModel* Record(const std::string& id)
{
    const ::Achievement::Achievement* achievement = AchievementHelper::Instance().AchievementManager().GetAchievement(id);
    return achievement ? &achievement->Data() : nullptr;
}

// Turns the rewards into one line, in their listed order. A type containing "diamond" gets a
// diamond, one containing "life" a heart, and other types are left out: diamond 50 and life 2 give
// "◆ 50  ♥ 2".
std::string RewardText(const AchievementModel& record)
{
    std::string text;
    for (const Achievement::AchievementRewardModel& reward : record.listReward) {
        const char* mark = reward.type.find("diamond") != std::string::npos ? "\u25C6 "
            : reward.type.find("life") != std::string::npos                 ? "\u2665 "
                                                                            : nullptr;
        // Skipped before the separator is added, so an unmarked reward leaves no gap in the line.
        if (!mark)
            continue;
        text += (text.empty() ? "" : "  ") + std::string(mark) + std::to_string(reward.value);
    }
    return text;
}

} // namespace

void AchievementItemView::Show(const std::string& id)
{
    // Set before the lookup, so Claim works on the ID last asked for. For an unknown ID the labels
    // stay as they were, and Claim finds no record either.
    achievementID = id;
    const AchievementModel* record = Record(id);
    if (!record)
        return;
    const Localization& text = Localization::Of(GetEngine());
    if (Label* title = lbTitle.Get())
        title->text = text.Get(record->title);
    // Only the description is held back for a hidden achievement; its title is shown from the
    // start.
    if (Label* description = lbDescription.Get())
        description->text = record->isHidden && !record->isUnlocked ? text.Get("ach_hidden_description") : text.Get(record->description);
    if (ProgressBar* bar = progress.Get())
        bar->SetValue(AchievementHelper::Instance().GetAchievementProgress(id));
    if (Label* rewards = lbRewards.Get())
        rewards->text = RewardText(*record);
    // The claim button and the stamp share one spot on the card, and these two conditions never
    // hold together: a locked card shows neither, an unlocked one the button, a claimed one the
    // stamp.
    if (Button* claim = btnClaim.Get())
        claim->GetGameObject().SetActive(record->isUnlocked && !record->isClaimed);
    if (GameObject* stamp = completedStamp.Get())
        stamp->SetActive(record->isClaimed);
}

void AchievementItemView::Claim()
{
    const AchievementModel* record = Record(achievementID);
    if (!record || !record->isUnlocked)
        return;
    AchievementHelper::Instance().ClaimAchievement(*record, &AchievementHelper::PayRewards);
    // Fills the card from the record again, so the button and the stamp follow what the claim left
    // there.
    Show(achievementID);
    // The paid rewards jump once, as they go into the wallet.
    if (Label* rewards = lbRewards.Get()) {
        GameObject& object = rewards->GetGameObject();
        // Back to full size first, so a jump cut short earlier does not become the new resting
        // size. The two yoyo loops then go from 1 to 1.3 and back, 0.3 seconds in all.
        object.GetTransform().SetLocalScale({ 1, 1, 1 });
        Tweening::Scale(object, 1.3f, 0.15f).SetLoops(2, LoopType::Yoyo);
    }
}

void AchievementListView::Refresh()
{
    // The IDs must be complete before the list is touched, because its row callback looks each
    // index up here.
    shownIDs.clear();
    for (const AchievementModel* record : AchievementHelper::Instance().GetListAchievements(type))
        shownIDs.push_back(record->ID);
    if (ScrollList* rows = list.Get()) {
        rows->SetCount(static_cast<int>(shownIDs.size()));
        rows->RefreshRows();
    }
}

void AchievementListSceneController::OnShown()
{
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        session->needAttentionAchievement = false;
    // Hidden tabs are refreshed too, which is why ShowTab can switch without loading anything.
    for (Handle<AchievementListView>& view : views)
        if (AchievementListView* shown = view.Get())
            shown->Refresh();
    // Built again for a new window shape: the tab and the row the player had, without a slide.
    const auto* kept = std::any_cast<Place>(&Kept());
    // Writing currentTab directly makes ShowTab see no change, and that is what leaves out the
    // slide. A kept tab beyond the views is ignored.
    if (kept && kept->tab < views.size())
        currentTab = kept->tab;
    ShowTab(currentTab);
    // Scrolls only after Refresh has given the list its rows.
    if (AchievementListView* view = kept && currentTab < views.size() ? views[currentTab].Get() : nullptr)
        if (ScrollList* rows = view->list.Get())
            rows->ScrollToIndex(kept->firstShown);
}

std::any AchievementListSceneController::Keep() const
{
    const AchievementListView* view = currentTab < views.size() ? views[currentTab].Get() : nullptr;
    const ScrollList* rows = view ? view->list.Get() : nullptr;
    // OnShown casts back to this same type. A missing view or list is kept as row 0.
    return Place { currentTab, rows ? rows->FirstShownIndex() : 0 };
}

void AchievementListSceneController::ShowTab(std::size_t tab)
{
    if (tab >= views.size())
        return;
    // Both are worked out before currentTab is overwritten, as they compare the new tab with the
    // old one.
    const bool toLeft = tab > currentTab;
    const bool changed = tab != currentTab;
    currentTab = tab;
    for (std::size_t i = 0; i < views.size(); ++i)
        if (AchievementListView* view = views[i].Get())
            view->GetGameObject().SetActive(i == tab);
    // The toggle is set without notifying, since its handler calls ShowTab itself.
    if (tab < tabs.size())
        if (Toggle* toggle = tabs[tab].Get())
            toggle->SetIsOn(true, ToggleNotify::No);
    // The new tab comes in from the side it lies on ("showtoleft" / "showtoright").
    if (AchievementListView* view = views[tab].Get(); view && changed) {
        GameObject& object = view->GetGameObject();
        if (!GetEngine().GetAccessibility().reducedMotion) // else the tab is simply there
            object.GetTransform().SetLocalPosition({ toLeft ? 120.0f : -120.0f, 0, 0 });
        // Going from tab 0 to tab 1, the list starts at x = 120 and glides left to 0. With reduced
        // motion the start offset is not applied.
        Tweening::MoveLocal(object, { 0, 0, 0 }, 0.2f).SetEase(Ease::OutCubic);
    }
}

// The back key asks about leaving the game; going back a screen is left to the title band's
// button, through GoBack.
void AchievementListSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void AchievementListSceneController::GoBack()
{
    // Back to the screen the player came from, the song list or home.
    SceneManager& navigation = SceneManager::Instance();
    // Any earlier screen other than the song list leads home.
    navigation.OpenScene(navigation.BeforeScene == Scenes::SongList ? Scenes::SongList : Scenes::HomeUI, {}, SceneChange::Animated);
}

} // namespace Velto::Pellora
