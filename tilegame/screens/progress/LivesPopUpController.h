#pragma once
// The LivesPopup pop-up: the player's lives and the configuration's offers of lives for
// diamonds. An offer the player cannot pay for changes nothing; one that is paid for adds the
// lives, takes the diamonds and pulses the life bar as many times as the offer's place. Opened
// whenever a song is asked for without a life left; the scene stack destroys it when it closes.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Utils::MessageBus {
struct Message;
} // namespace Velto::Utils::MessageBus

namespace Velto::Pellora {

// One offer of the pop-up, on its button.
class LivesExchangeItem final : public Platform::Component {
public:
    Platform::Handle<Platform::Label> lblEnergySupply;
    Platform::Handle<Platform::Label> lblRubyPrice;
    std::int32_t livesValue { 0 };
    std::int32_t price { 0 };
    std::function<void(LivesExchangeItem&)> OnLifeItemClicked;

    void Show(std::int32_t lives, std::int32_t diamonds);
    void Clicked();
    const char* TypeName() const override { return "LivesExchangeItem"; }
};

class LivesPopUpController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    static const std::vector<int>& DefaultLives();
    static const std::vector<int>& DefaultPrices();

    Platform::Handle<Platform::Label> lbCurrentLives;
    std::vector<Platform::Handle<LivesExchangeItem>> listLivesExchangeItem;
    Platform::Handle<Platform::GameObject> lifeBarEffect; // the heart that pulses
    Platform::Handle<Platform::Label> lbNextLife;         // the countdown to the next life, while one runs

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnLifeItemClicked(LivesExchangeItem& item);
    void CloseThisPopUp();
    // The trigger of the offer at that place (life1 for the first), as played on the life bar.
    const std::string& LastLifeBarTrigger() const { return lastTrigger; }

    const char* TypeName() const override { return "LivesPopUpController"; }

private:
    void OnLivesChanged(const Utils::MessageBus::Message& message);
    void ShowLives();
    void PlayLifeBar(int pulses);
    std::string lastTrigger;
    int shownSeconds { -1 };
};

} // namespace Velto::Pellora
