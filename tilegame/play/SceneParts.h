#pragma once
// Small helpers the game screen is built with: objects on a layer, sprites anchored at their
// lower-left corner, rectangles and text.

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>
#include <string>

namespace Velto::Pellora::SceneParts {

Platform::GameObject& MakeObject(Platform::Engine& engine, std::string name, Platform::GameObject* parent, int layer,
    Platform::Vec3 localPosition = {});

// The sprite drawn from its lower-left corner, so a note's parts grow upward from its foot.
std::shared_ptr<Platform::Sprite> AnchoredAtCorner(const std::shared_ptr<Platform::Sprite>& sprite);

// A rectangle of `size` (local units) whose lower-left corner is at `corner`.
Platform::SpriteRenderer& MakeRect(Platform::Engine& engine, std::string name, Platform::GameObject& parent, Platform::Vec2 corner,
    Platform::Vec2 size, Platform::Color color, int sortingOrder, std::shared_ptr<Platform::Sprite> sprite = {});

Platform::Label& MakeText(Platform::Engine& engine, std::string name, Platform::GameObject& parent, Platform::Vec2 position, const std::string& text,
    float fontSize, Platform::Color color, int sortingOrder);

} // namespace Velto::Pellora::SceneParts
