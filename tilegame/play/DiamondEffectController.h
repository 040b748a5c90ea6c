#pragma once
// The diamond counter at the top of the game screen and the flight of a collected diamond: a gem
// leaves the tapped diamond tile and flies to the counter, which then shows the new total. The
// counter follows every change of the player's diamonds (a continue bought, a reward), but not
// while a gem is on its way, which brings the new total itself. A few gems stand ready, so taps
// in quick succession each get one; with none free, nothing flies. One per game screen, living
// with it.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "progression/bus/Message.h"

#include <vector>

namespace Velto::Platform {
class Camera;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

class DiamondEffectController final : public Platform::Component {
public:
    static constexpr float FLIGHT_SECONDS = 0.8f;
    static constexpr float POP_SECONDS = 0.15f;

    // The gems on the UI canvas, hidden at their rest positions; made with the screen.
    std::vector<Platform::Label*> diamondImages;
    Platform::Handle<Platform::Camera> worldCamera;
    Platform::Handle<Platform::Camera> uiCamera;
    // The counter the gems fly to, in the canvas's units.
    Platform::Vec3 counterPosition;
    Platform::Label* lbCounter { nullptr };

    // Sends a gem from a point of the world (the tapped tile) to the counter.
    void Play(Platform::Vec3 worldPosition);
    int FlightsInProgress() const;
    // Shows the player's diamonds on the counter.
    void RefreshCounter();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "DiamondEffectController"; }

private:
    void OnDiamondChanged(const Utils::MessageBus::Message& message);

    struct Flight {
        Platform::Vec3 rest;
        Platform::Vec3 from;
        float clock { -1 }; // seconds into the flight; negative while the gem rests
    };
    std::vector<Flight> flights; // one per gem, same order
    bool subscribed { false };
};

} // namespace Velto::Pellora
