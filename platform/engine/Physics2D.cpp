/*
 * Answers ray and point queries by running through the current engine's box colliders one by one
 * and keeping the nearest hit. Each box is worked out afresh from its object's position and scale,
 * ignoring rotation, and a slab test turns it into an entry distance. A point query is the same
 * cast with a zero direction and zero reach.
 */
#include "platform/engine/Physics2D.h"

#include "platform/engine/Engine.h"

#include <cmath>
#include <limits>

namespace Velto::Platform {

Rect BoxCollider2D::WorldBounds() const
{
    Vec3 position = GetTransform().Position();
    Vec3 scale = GetTransform().LossyScale();
    // Absolute sizes keep the low edge below the high one under a negative scale, while the offset
    // keeps its sign and mirrors: size 2, offset 1, scale -3 at x = 10 span 4 to 10.
    float width = std::fabs(size.x * scale.x);
    float height = std::fabs(size.y * scale.y);
    float cx = position.x + offset.x * scale.x;
    float cy = position.y + offset.y * scale.y;
    return { cx - width / 2, cy - height / 2, width, height };
}

namespace {

// Slab test of a ray against a rectangle; the entry distance, or a negative value for a miss.
float RayEntry(Vec2 origin, Vec2 direction, const Rect& box)
{
    // Starting at 0 makes an origin inside the box enter at 0 and a box behind the ray miss.
    float tMin = 0;
    float tMax = std::numeric_limits<float>::max();
    const float o[2] = { origin.x, origin.y };
    const float d[2] = { direction.x, direction.y };
    const float lo[2] = { box.x, box.y };
    const float hi[2] = { box.x + box.width, box.y + box.height };
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return -1;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax)
            return -1;
    }
    return tMin;
}

} // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask)
{
    RaycastHit2D best;
    Engine* engine = Engine::Current();
    if (!engine)
        return best;
    float length = direction.Length();
    Vec2 unit = length > 0 ? direction * (1.0f / length) : Vec2 {};
    float bestDistance = std::numeric_limits<float>::max();
    engine->ForEachObjectOfType<BoxCollider2D>([&](BoxCollider2D& collider) {
        if (!collider.Enabled() || !(layerMask & LayerBit(collider.GetGameObject().Layer())))
            return;
        float entry = RayEntry(origin, unit, collider.WorldBounds());
        // Ties pass, so of boxes entered at the same distance the one visited last wins.
        if (entry < 0 || entry > distance || entry > bestDistance)
            return;
        bestDistance = entry;
        best.collider = &collider;
        best.distance = entry;
        best.point = origin + unit * entry;
    });
    return best;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) { return Raycast(point, {}, 0, layerMask).collider; }

} // namespace Velto::Platform
