#pragma once
// The AchievementListUI screen: one tab for the daily goals and one for the lasting ones, each a
// scrolling list of achievement cards with title, description (or the hidden text), progress
// bar, rewards and a claim button once unlocked. Claiming pays the rewards into the profile.
// Showing the screen clears the achievements' badge. Built once by the scene stack and kept.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "progression/achievement/AchievementType.h"

#include <string>
#include <vector>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class Label;
class ProgressBar;
class ScrollList;
class Toggle;
} // namespace Velto::Platform

namespace Velto::Pellora {

// One achievement's card; filled again whenever its row shows another achievement.
class AchievementItemView final : public Platform::Component {
public:
    Platform::Handle<Platform::Label> lbTitle;
    Platform::Handle<Platform::Label> lbDescription;
    Platform::Handle<Platform::ProgressBar> progress;
    Platform::Handle<Platform::Label> lbRewards;
    Platform::Handle<Platform::Button> btnClaim;
    Platform::Handle<Platform::GameObject> completedStamp;
    std::string achievementID;

    void Show(const std::string& id);
    void Claim();
    const char* TypeName() const override { return "AchievementItemView"; }
};

// One tab's list.
class AchievementListView final : public Platform::Component {
public:
    Achievement::AchievementType type { Achievement::AchievementType::Once };
    Platform::Handle<Platform::ScrollList> list;
    std::vector<std::string> shownIDs;

    void Refresh();
    const char* TypeName() const override { return "AchievementListView"; }
};

class AchievementListSceneController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);
    // The tabs, in the order they stand: the daily goals first, then those made once.
    static constexpr Achievement::AchievementType TABS[] = { Achievement::AchievementType::RepeatDaily, Achievement::AchievementType::Once };

    std::vector<Platform::Handle<AchievementListView>> views;
    std::vector<Platform::Handle<Platform::Toggle>> tabs;

    void OnShown() override;
    void OnKeyBack() override;
    // Built again for a new window shape: the tab on show and its first row shown stay.
    std::any Keep() const override;
    void ShowTab(std::size_t tab);
    std::size_t CurrentTab() const { return currentTab; }
    void GoBack();

    const char* TypeName() const override { return "AchievementListSceneController"; }

private:
    struct Place {
        std::size_t tab { 0 };
        int firstShown { 0 };
    };

    std::size_t currentTab { 0 };
};

} // namespace Velto::Pellora
