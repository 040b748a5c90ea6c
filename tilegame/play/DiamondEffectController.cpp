/*
 * Flies diamond images from a point in the world to the counter and refreshes the number as each
 * one lands. Play claims an idle image and sets its clock to 0, then Update moves it until it
 * lands and goes back to rest. Flights and images are matched by index, and a negative clock marks
 * an idle flight.
 */
#include "tilegame/play/DiamondEffectController.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Label.h"
#include "progression/bus/MessageBus.h"
#include "tilegame/play/RunServices.h"

#include <algorithm>

namespace Velto::Pellora {

using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

void DiamondEffectController::Start()
{
    flights.resize(diamondImages.size());
    for (std::size_t i = 0; i < diamondImages.size(); ++i) {
        flights[i].rest = diamondImages[i]->GetTransform().LocalPosition();
        diamondImages[i]->SetEnabled(false);
    }
    // Play can call Start again, so the flag keeps the handler from being subscribed twice.
    if (!subscribed) {
        MessageBus::Instance().Subscribe(MessageBusType::DiamondChanged, { *this, &DiamondEffectController::OnDiamondChanged });
        subscribed = true;
    }
    RefreshCounter();
}

void DiamondEffectController::OnDestroy()
{
    // The bus may already be gone when the engine shuts down; it is never made again for this.
    if (auto* bus = subscribed ? Platform::Singleton<MessageBus>::Existing() : nullptr)
        bus->Unsubscribe(MessageBusType::DiamondChanged, { *this, &DiamondEffectController::OnDiamondChanged });
}

void DiamondEffectController::OnDiamondChanged(const Utils::MessageBus::Message&)
{
    // While a diamond is in the air the number waits for the landing, which refreshes it.
    if (FlightsInProgress() == 0)
        RefreshCounter();
}

void DiamondEffectController::RefreshCounter()
{
    if (lbCounter)
        lbCounter->text = std::to_string(RunServices::CurrentDiamonds());
}

void DiamondEffectController::Play(Platform::Vec3 worldPosition)
{
    // The sizes differ when Play comes before Start has run or after the image list has changed;
    // the loop below indexes both lists.
    if (flights.size() != diamondImages.size())
        Start();
    Platform::Camera* world = worldCamera.Get();
    Platform::Camera* ui = uiCamera.Get();
    if (!world || !ui)
        return;
    // The first disabled image is taken; when all are flying, the call adds no flight.
    for (std::size_t i = 0; i < diamondImages.size(); ++i) {
        if (diamondImages[i]->Enabled())
            continue;
        // The two cameras share only screen space, so the point goes from world to screen and then
        // into the UI camera's world; z is flattened afterwards.
        Platform::Vec3 from = ui->ScreenToWorldPoint(world->WorldToScreenPoint(worldPosition));
        from.z = 0;
        flights[i].from = from;
        flights[i].clock = 0;
        diamondImages[i]->GetTransform().SetLocalPosition(from);
        diamondImages[i]->SetEnabled(true);
        return;
    }
}

int DiamondEffectController::FlightsInProgress() const
{
    return static_cast<int>(std::count_if(flights.begin(), flights.end(), [](const Flight& flight) { return flight.clock >= 0; }));
}

void DiamondEffectController::Update()
{
    const float delta = GetEngine().GetTime().deltaTime;
    for (std::size_t i = 0; i < flights.size(); ++i) {
        Flight& flight = flights[i];
        if (flight.clock < 0)
            continue;
        flight.clock += delta;
        Platform::Transform& gem = diamondImages[i]->GetTransform();
        // With reduced motion chosen the diamond is counted where it lands, without the flight.
        if (flight.clock >= FLIGHT_SECONDS || GetEngine().GetAccessibility().reducedMotion) {
            // Both marks change together: Update skips a flight by its clock, while Play looks for
            // a disabled image.
            flight.clock = -1;
            diamondImages[i]->SetEnabled(false);
            gem.SetLocalPosition(flight.rest);
            gem.SetLocalScale({ 1, 1, 1 });
            RefreshCounter();
            continue;
        }
        // A pop where the tile was, then an eased flight that lands softly on the counter.
        const float pop = std::clamp(flight.clock / POP_SECONDS, 0.0f, 1.0f);
        // The scale climbs from 1 to 1.5 halfway through POP_SECONDS and returns to 1, so pop =
        // 0.25 gives 1.25. The pop shares the flight's clock, so the diamond is already moving
        // while it swells.
        const float swell = 1.0f + 0.5f * (pop < 0.5f ? pop * 2 : (1 - pop) * 2);
        gem.SetLocalScale({ swell, swell, 1 });
        const float t = flight.clock / FLIGHT_SECONDS;
        // Quadratic ease in and out: t = 0.25 gives 0.125, t = 0.75 gives 0.875, and the halves
        // meet at 0.5.
        const float eased = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        gem.SetLocalPosition(flight.from + (counterPosition - flight.from) * eased);
    }
}

} // namespace Velto::Pellora
