#pragma once
// 2D hit testing: box colliders on objects, and casts that find the collider at a world point
// among the layers of a mask. Boxes follow their object's world position and scale.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

#include <cstdint>

namespace Velto::Platform {

class BoxCollider2D final : public Component {
public:
    Vec2 size { 1, 1 };
    Vec2 offset;

    Rect WorldBounds() const;
    const char* TypeName() const override { return "BoxCollider2D"; }
};

struct RaycastHit2D {
    BoxCollider2D* collider { nullptr }; // valid for this frame only
    Vec2 point;
    float distance { 0 };
    explicit operator bool() const { return collider != nullptr; }
};

constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

class Physics2D {
public:
    // The first active collider on a layer of the mask that the ray meets within distance.
    // A zero direction tests the origin point alone. Among overlapping boxes the one created
    // last wins, as it is drawn on top.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e9f, std::uint32_t layerMask = 0xFFFFFFFFu);
    static BoxCollider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = 0xFFFFFFFFu);
};

} // namespace Velto::Platform
