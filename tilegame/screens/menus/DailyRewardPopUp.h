#pragma once
// The DailyRewardPopUp pop-up: the seven days of the streak with their gifts of diamonds and
// lives (from the configuration, else the defaults below), the days before today marked as
// claimed, today's claimable and the later ones dimmed. Claiming adds the gift and stores the
// offer; closing without claiming stores nothing, so the same offer comes back. Opened by the
// home screen's daily check with the offer text; destroyed when it closes.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "progression/DailyReward.h"

#include <string>
#include <vector>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class Label;
class Panel;
} // namespace Velto::Platform

namespace Velto::Pellora {

class DailyRewardPopUp;

class DailyRewardItemView final : public Platform::Component {
public:
    static constexpr float GROUP_SHIFT = 52;
    // "Day {0}": each language puts the day's number where it reads naturally.
    static constexpr const char* DAY_CAPTION_KEY = "pu_daily_day_number";

    Platform::Handle<Platform::GameObject> blurBG;
    Platform::Handle<Platform::GameObject> completedClaim;
    Platform::Handle<Platform::Button> btnClaim;
    Platform::Handle<Platform::Label> lblDiamond;
    Platform::Handle<Platform::Label> lblHeart;
    Platform::Handle<Platform::GameObject> diamondObj;
    Platform::Handle<Platform::GameObject> heartObj;
    Platform::Handle<Platform::Label> lblDate;
    Platform::Handle<DailyRewardPopUp> popup;
    int diamondReward { 0 };
    int liveReward { 0 };
    std::string dayAndIndex;
    DailyRewardType type { DailyRewardType::Unclaimable };

    void InitUI(DailyRewardType dailyType, const std::string& offerText, int dayindex);
    void Claim();

    const char* TypeName() const override { return "DailyRewardItemView"; }

private:
    Platform::Vec3 diamondHome;
    Platform::Vec3 heartHome;
    bool homesKept { false };
};

class DailyRewardPopUp final : public Platform::SceneController {
public:
    static const std::vector<int>& DefaultDiamonds();
    static const std::vector<int>& DefaultLives();

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    std::vector<Platform::Handle<DailyRewardItemView>> listDailyItem;
    int dayIndex { 0 };
    std::string stringDateAndIndex;
    Platform::Handle<Platform::Panel> box;
    Platform::Handle<Platform::Label> title;
    Platform::Handle<Platform::Button> close;

    void OnSet(const std::any& data) override;
    void InitUI();
    void ClosePopUp();
    // Places the box, its title and close button and the days for the window's shape: a column
    // on a narrow window, the days in a row (or two) on a wide one.
    void LayOut();
    void OnScreenSizeChanged(Platform::Vec2 size) override;
    // It follows a new window shape by LayOut, its days and a claim under way kept as they are.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::LaysOutItself; }

    const char* TypeName() const override { return "DailyRewardPopUp"; }
};

} // namespace Velto::Pellora
