/*
 * Runs the menu's two bars: slides them in and out as the menu state changes, keeps the counts on
 * them current and marks the tab of the current scene. Start stores each bar's resting place and
 * its place out of view in that bar's tween, and later slides and jumps only move between the two.
 * The counts are filled a frame after the component is enabled, then follow message bus events
 * until it is disabled. currentState holds the state last asked for; SetMenuState compares it with
 * the new one to decide which bars move, and a rebuild carries it over.
 */
#include "tilegame/screens/menus/MainMenuController.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenPlayer.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/bus/MessageBus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velto::Pellora {

using namespace Platform;
using Utils::MessageBus::Message;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

namespace {

// The number a label shows, 0 when it shows none.
int ShownNumber(const Label* label)
{
    if (!label)
        return 0;
    // The labels double as the memory of the last value: the life and diamond handlers compare
    // this number with the new one to see a gain. Text that does not begin with a number reads as
    // 0.
    int value = 0;
    return std::sscanf(label->text.c_str(), "%d", &value) == 1 ? value : 0;
}

bool BarsShow(MainMenuState state, bool top)
{
    switch (state) {
    case MainMenuState::ShowAll: return true;
    case MainMenuState::ShowTopBar: return top;
    case MainMenuState::ShowBottomBar: return !top;
    case MainMenuState::HideAll: return false;
    }
    return false;
}

} // namespace

// The result indexes btns, so these numbers must keep to the order of the tabs there. A scene
// without a tab gives -1, which leaves the marked tab as it is.
int MainMenuController::TabIndex(Scenes scene)
{
    switch (scene) {
    case Scenes::HomeUI: return 0;
    case Scenes::JoinRoom: return 1;
    case Scenes::SongList: return 2;
    case Scenes::AchievementListUI: return 3;
    case Scenes::SettingUI: return 4;
    default: return -1;
    }
}

GameObject* MainMenuController::MenuObject() const
{
    SceneStack* kit = SceneStack::Find(GetEngine());
    return kit ? kit->MenuRoot() : nullptr;
}

void MainMenuController::OnShown()
{
    SceneManager::Instance().RegisterMenu(*this);
    if (GameObject* countdown = goLifeCountdown.Get())
        countdown->SetActive(false);
    // Two-digit texts for 0 to 59, which the life countdown looks up for its minutes and seconds;
    // the buffer holds both digits and the terminator.
    for (int i = 0; i < 60; ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%02d", i);
        int2string[static_cast<std::size_t>(i)] = text;
    }
}

void MainMenuController::Start()
{
    if (!GameManager::Instance().GameConfigs().flagOnline) {
        if (GameObject* online = onlineObj.Get())
            online->SetActive(false);
        if (GridLayout* grid = gridToggle.Get()) {
            // The four tabs share the five's width, whatever width the layout gave them.
            const float columns = static_cast<float>(std::max(grid->lineLength, 2));
            // With 5 columns the factor is 5/4, so a cell 100 wide becomes 125 and four of them
            // fill the same 500. The minimum of 2 above keeps the divisor from reaching zero.
            grid->cellSize.x *= columns / (columns - 1);
            grid->skipHidden = true;
            grid->Layout();
        }
    }
    // Takes the bar's position as its resting place, so it must run before anything moves the bar.
    // The top bar gets a positive offset and the bottom bar a negative one, so they leave in
    // opposite directions.
    const auto prepare = [this](GameObject* bar, TweenPlayer* tween, float offset, bool slideIn) {
        if (!bar || !tween)
            return;
        const Vec3 place = bar->GetTransform().LocalPosition();
        tween->from = place + Vec3 { 0, offset, 0 };
        tween->to = place;
        tween->Rewind();
        if (slideIn)
            SlideBar(false, true, tween);
    };
    // Built again for a new window shape, the bars stand where the earlier build had them.
    const auto* kept = std::any_cast<MainMenuState>(&Kept());
    // The cast gives null when nothing was kept, and the bars then slide in as on a first start.
    if (ShownInPlace() && kept) {
        prepare(topBar.Get(), tweenTopBar.Get(), menubarFloatDistance, false);
        prepare(bottomBar.Get(), tweenBottomBar.Get(), -menubarFloatDistance, false);
        ShowStateAtOnce(*kept);
        ResetToggleMainMenu(SceneManager::Instance().CurrentScene);
        return;
    }
    prepare(topBar.Get(), tweenTopBar.Get(), menubarFloatDistance, true);
    prepare(bottomBar.Get(), tweenBottomBar.Get(), -menubarFloatDistance, true);
    currentState = MainMenuState::ShowAll;
}

std::any MainMenuController::Keep() const { return currentState; }

// Sets the bars without a slide. With nothing to wait for, HideAll also switches the menu off here
// instead of through C_DeactivateLater.
void MainMenuController::ShowStateAtOnce(MainMenuState state)
{
    currentState = state;
    if (GameObject* background = liveBG.Get())
        background->SetActive(state == MainMenuState::ShowBottomBar || state == MainMenuState::ShowAll);
    for (const auto& [tween, top] : { std::pair { tweenTopBar.Get(), true }, std::pair { tweenBottomBar.Get(), false } })
        if (tween) {
            if (BarsShow(state, top))
                tween->JumpToEnd();
            else
                tween->Rewind();
        }
    if (state == MainMenuState::HideAll)
        if (GameObject* menu = MenuObject())
            menu->SetActive(false);
}

void MainMenuController::OnEnable()
{
    // OnDisable must name the same five pairs of message type and handler; a subscription added
    // here needs its counterpart there. Changes made while unsubscribed bring no message, which is
    // why the counts are read afresh each time.
    MessageBus& bus = MessageBus::Instance();
    bus.Subscribe(MessageBusType::TimeLifeCountDown, { *this, &MainMenuController::OnLifeGenerateTimeCountdown });
    bus.Subscribe(MessageBusType::LifeChanged, { *this, &MainMenuController::OnUserLifeChanged });
    bus.Subscribe(MessageBusType::DiamondChanged, { *this, &MainMenuController::OnDiamondChanged });
    bus.Subscribe(MessageBusType::UserPlayRecordChanged, { *this, &MainMenuController::OnUserPlayRecordChanged });
    bus.Subscribe(MessageBusType::PlaySongAction, { *this, &MainMenuController::PlayAnmMinusLifeWhenPlaySong });
    StartRoutine(RefreshUserView());
}

void MainMenuController::OnDisable()
{
    MessageBus& bus = MessageBus::Instance();
    bus.Unsubscribe(MessageBusType::TimeLifeCountDown, { *this, &MainMenuController::OnLifeGenerateTimeCountdown });
    bus.Unsubscribe(MessageBusType::LifeChanged, { *this, &MainMenuController::OnUserLifeChanged });
    bus.Unsubscribe(MessageBusType::DiamondChanged, { *this, &MainMenuController::OnDiamondChanged });
    bus.Unsubscribe(MessageBusType::UserPlayRecordChanged, { *this, &MainMenuController::OnUserPlayRecordChanged });
    bus.Unsubscribe(MessageBusType::PlaySongAction, { *this, &MainMenuController::PlayAnmMinusLifeWhenPlaySong });
}

void MainMenuController::Update()
{
    if (++_ccount < BADGE_FRAME_INTERVAL)
        return;
    _ccount = 0;
    const SessionDataModel* session = GameManager::Instance().SessionData();
    // Without a session both badges count as not needed.
    CheckBadge(session && session->needAttentionAchievement, animAchievementTab.Get());
    CheckBadge(session && session->needAttentionSongList, animSonglistTab.Get());
}

void MainMenuController::CheckBadge(bool needed, TweenPlayer* badge)
{
    if (!badge)
        return;
    // Whether the tween is playing serves as the badge's state, so repeated checks with the same
    // answer neither restart the animation nor switch the object again.
    if (needed && !badge->IsPlaying()) {
        badge->GetGameObject().SetActive(true);
        badge->Restart();
    } else if (!needed && badge->IsPlaying()) {
        badge->Stop();
        badge->GetGameObject().SetActive(false);
    }
}

void MainMenuController::SlideBar(bool wasVisible, bool visible, TweenPlayer* tween)
{
    // A bar that stays as it was is left alone: going from ShowAll to ShowTopBar plays only the
    // bottom bar's tween, in reverse.
    if (!tween || wasVisible == visible)
        return;
    // A player who asked for less motion sees the bar come and go at once.
    if (GetEngine().GetAccessibility().reducedMotion) {
        if (visible)
            tween->JumpToEnd();
        else
            tween->Rewind();
        return;
    }
    if (visible)
        tween->PlayForward();
    else
        tween->PlayReverse();
}

void MainMenuController::SetMenuState(MainMenuState state)
{
    if (state == currentState)
        return;
    // The menu has to be active again before its bars slide, since an earlier HideAll may have
    // switched it off.
    if (state != MainMenuState::HideAll)
        if (GameObject* menu = MenuObject(); menu && !menu->ActiveSelf())
            menu->SetActive(true);
    if (GameObject* background = liveBG.Get())
        background->SetActive(state == MainMenuState::ShowBottomBar || state == MainMenuState::ShowAll);
    SlideBar(BarsShow(currentState, true), BarsShow(state, true), tweenTopBar.Get());
    SlideBar(BarsShow(currentState, false), BarsShow(state, false), tweenBottomBar.Get());
    if (state == MainMenuState::HideAll)
        StartRoutine(C_DeactivateLater());
    // Set only after both SlideBar calls, which need the old state for their comparison. The
    // routine started above reads it after its wait, so it sees the new value.
    currentState = state;
}

Routine MainMenuController::C_DeactivateLater()
{
    co_await WaitForRealSeconds { HIDE_DELAY_SECONDS };
    // A screen that showed the bars again within the second keeps them: switching the menu off
    // then would leave that screen without its bars. Deactivating ends this routine with it.
    if (GameObject* menu = MenuObject(); menu && currentState == MainMenuState::HideAll)
        menu->SetActive(false);
}

void MainMenuController::ResetToggleMainMenu(Scenes scene)
{
    const int index = TabIndex(scene);
    if (index < 0 || index >= static_cast<int>(btns.size()))
        return;
    // The mark only follows a scene already chosen, so the toggle is set without notifying.
    if (Toggle* tab = btns[static_cast<std::size_t>(index)].Get(); tab && !tab->IsOn())
        tab->SetIsOn(true, ToggleNotify::No);
}

// Sets the texts directly, with no gain animation, and so gives the change handlers the numbers
// they compare with next.
Routine MainMenuController::RefreshUserView()
{
    co_await NextFrame {};
    const ProfileHelper& profile = ProfileHelper::Instance();
    const HighScoreManager& scores = HighScoreManager::Instance();
    if (Label* label = lbStar.Get())
        label->text = std::to_string(scores.TotalStars());
    if (Label* label = lbCrown.Get())
        label->text = std::to_string(scores.TotalCrowns());
    if (Label* label = lbLife.Get())
        label->text = std::to_string(profile.CurrentLife());
    if (Label* label = lbDiamond.Get())
        label->text = std::to_string(profile.CurrentDiamond());
    UpdateWarning(profile.CurrentDiamond(), minMetricDiamonds, diamondAnims[IndexAnimationWarning].Get());
    UpdateWarning(profile.CurrentLife(), minMetricLife, lifeAnims[IndexAnimationWarning].Get());
}

void MainMenuController::OnLifeGenerateTimeCountdown(const Message& message)
{
    const auto* seconds = message.DataAs<std::int32_t>();
    if (!seconds)
        return;
    GameObject* countdown = goLifeCountdown.Get();
    if (*seconds <= 0) {
        if (countdown)
            countdown->SetActive(false);
        return;
    }
    if (countdown && !countdown->ActiveSelf())
        countdown->SetActive(true);
    // 125 seconds give 2 minutes and 5 left over, shown as 02:05; 3725 give 62 and 5, shown as
    // 62:05.
    const int minutes = static_cast<int>(std::floor(*seconds / 60.0));
    const int rest = std::clamp(*seconds - 60 * minutes, 0, 59);
    // The table covers 59 minutes; a longer wait reads as its whole minutes.
    const std::string minuteText = minutes < 60 ? int2string[static_cast<std::size_t>(minutes)] : std::to_string(minutes);
    if (Label* label = lbLifeCountdown.Get())
        label->text = minuteText + ":" + int2string[static_cast<std::size_t>(rest)];
}

void MainMenuController::OnUserLifeChanged(const Message&)
{
    Label* label = lbLife.Get();
    // Read before the text is overwritten, or the old value would be lost. Going from 3 to 5 plays
    // the gain animation; going from 5 to 3 only changes the number.
    const int before = ShownNumber(label);
    const int now = ProfileHelper::Instance().CurrentLife();
    if (label)
        label->text = std::to_string(now);
    if (before < now)
        if (TweenPlayer* add = lifeAnims[IndexAnimationAdd].Get())
            add->Restart();
    UpdateWarning(now, minMetricLife, lifeAnims[IndexAnimationWarning].Get());
}

void MainMenuController::OnDiamondChanged(const Message&)
{
    Label* label = lbDiamond.Get();
    // As with lives, the old number must be read before the label takes the new one.
    const int before = ShownNumber(label);
    const int now = ProfileHelper::Instance().CurrentDiamond();
    if (label)
        label->text = std::to_string(now);
    if (before < now)
        if (TweenPlayer* add = diamondAnims[IndexAnimationAdd].Get())
            add->Restart();
    UpdateWarning(now, minMetricDiamonds, diamondAnims[IndexAnimationWarning].Get());
}

void MainMenuController::OnUserPlayRecordChanged(const Message&)
{
    // Checked first because the routine needs an active, enabled component to run on; the totals
    // are read again in any case on the next enabling.
    if (IsActiveAndEnabled())
        StartRoutine(C_RefreshRecords());
}

Routine MainMenuController::C_RefreshRecords()
{
    // The totals are read a frame later, once the handling of the message is over, rather than in
    // the middle of it.
    co_await NextFrame {};
    if (Label* label = lbStar.Get())
        label->text = std::to_string(HighScoreManager::Instance().TotalStars());
    if (Label* label = lbCrown.Get())
        label->text = std::to_string(HighScoreManager::Instance().TotalCrowns());
}

void MainMenuController::PlayAnmMinusLifeWhenPlaySong(const Message&)
{
    if (TweenPlayer* add = lifeAnims[IndexAnimationAdd].Get())
        add->Restart();
}

void MainMenuController::UpdateWarning(int value, int threshold, TweenPlayer* warning)
{
    if (!warning)
        return;
    // A value equal to the threshold still warns.
    if (value > threshold) {
        // The pulse finishes the beat it is on and comes to rest: a beat is two loops, out and back.
        if (warning->IsPlaying() && warning->loops < 0 && warning->duration > 0) {
            // With a duration of 0.5 and 1.7 elapsed, loop is 3 and the count becomes 4, so the
            // pulse ends after its second full beat. Only an endless pulse gets here, so later
            // calls do not push the end further out.
            const int loop = static_cast<int>(std::floor(warning->Elapsed() / warning->duration));
            warning->loops = (loop / 2 + 1) * 2;
        }
        return;
    }
    if (!warning->IsPlaying()) {
        // An earlier wind-down leaves a finite count behind, so the endless count is put back
        // before the restart.
        warning->loops = -1;
        warning->Restart();
    }
}

// A pulse that is only finishing its last beat has a finite loop count and is reported as not
// playing.
bool MainMenuController::WarningPlaying(bool life) const
{
    const TweenPlayer* warning = (life ? lifeAnims : diamondAnims)[IndexAnimationWarning].Get();
    return warning && warning->IsPlaying() && warning->loops < 0;
}

} // namespace Velto::Pellora
