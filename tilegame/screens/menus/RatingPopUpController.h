#pragma once
// The RatePopUp pop-up: five stars to rate the game. Four or five stars open the game's page
// half a second later and close the pop-up; fewer reveal a few feedback options, and the send
// button shows while at least one is checked. Nothing is sent anywhere: the options are for the
// player's sake. Opened by the rating prompt and the settings screen; destroyed when it closes.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
class Panel;
class TextInput;
class Toggle;
} // namespace Velto::Platform

class RateItemView final : public Velto::Platform::Component {
public:
    Velto::Platform::Handle<Velto::Platform::GameObject> starActive;
    int index { 0 }; // 1-based
    const char* TypeName() const override { return "RateItemView"; }
};

class RatingOptionFeedbackItem final : public Velto::Platform::Component {
public:
    Velto::Platform::Handle<Velto::Platform::Toggle> toggle;
    Velto::Platform::Handle<Velto::Platform::Label> lbOption;
    Velto::Platform::Handle<Velto::Platform::TextInput> inputText; // may be absent
    bool IsChecked() const;
    // The text of its input when it has one, else its label's.
    std::string Comment() const;
    const char* TypeName() const override { return "RatingOptionFeedbackItem"; }
};

class RatingPopUpController final : public Velto::Platform::SceneController {
public:
    static constexpr float OPEN_PAGE_DELAY_SECONDS = 0.5f;
    static constexpr float SEND_CLOSE_DELAY_SECONDS = 1.5f;
    static constexpr const char* TABLE_NAME = "RatingFeedbacks";
    static constexpr const char* STAR_COLUMN = "StarNum";
    static constexpr const char* DIVICE_NAME = "DiviceName";
    static constexpr const char* FEEDBACK = "FeedbackUser";

    // The page a good rating opens: the game's page, a setting of the build.
    static const char* StorePage();

    static void BuildScene(Velto::Platform::Engine& engine, Velto::Platform::GameObject& root);

    std::vector<Velto::Platform::Handle<RateItemView>> rateItem;
    int currentRate { 0 };
    Velto::Platform::Handle<Velto::Platform::Label> starLabel;
    std::vector<Velto::Platform::Handle<RatingOptionFeedbackItem>> listRatingOption;
    Velto::Platform::Handle<Velto::Platform::GameObject> showFeedbackOption; // the options' panel
    Velto::Platform::Handle<Velto::Platform::GameObject> btnSendRating;
    std::string linkGame;

    // The box and the parts that move as it grows to show the options.
    Velto::Platform::Handle<Velto::Platform::Panel> box;
    Velto::Platform::Handle<Velto::Platform::GameObject> title;
    Velto::Platform::Handle<Velto::Platform::GameObject> stars;
    Velto::Platform::Handle<Velto::Platform::GameObject> btnRate;
    Velto::Platform::Handle<Velto::Platform::GameObject> btnClose;

    void OnEnable() override;
    void OnStarClick(int star) { Rating(star); }
    void Rating(int stars);
    void RatingClick();
    void SendFeedbackClick();
    void OnFeedbackOptionChanged();
    void CloseScene();

    bool OptionsShown() const;

    // The stars and reasons being chosen stay, and its centred box fits any window.
    Velto::Platform::SceneRebuild RebuildForNewShape() const override { return Velto::Platform::SceneRebuild::KeepWhileShown; }

    const char* TypeName() const override { return "RatingPopUpController"; }

private:
    Velto::Platform::Routine C_OpenPageLater();
    Velto::Platform::Routine C_CloseLater(float seconds);
    void ShowOptions();
    // Fits the box to what it shows: compact until the options show, then tall enough for
    // them; the rate button centred alone and beside the send button once that shows.
    void LayOut();
    void OpenStorePage();
    bool AnyOptionChecked() const;
};
