#include "platform/render/TextRoom.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Velto::Platform::TextRoom {

namespace {

constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
// Text keeps this far from a picture beside it (world units), clear of the border high contrast
// draws round a box.
constexpr float WALL_MARGIN = 4;

Rect Grown(const Rect& rect, float by) { return { rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by }; }

// The edges the text may reach, in world units.
struct Reach {
    float left { -UNBOUNDED };
    float right { UNBOUNDED };
    float bottom { -UNBOUNDED };
    float top { UNBOUNDED };

    void Within(const Rect& rect)
    {
        left = std::max(left, rect.x);
        right = std::min(right, rect.x + rect.width);
        bottom = std::max(bottom, rect.y);
        top = std::min(top, rect.y + rect.height);
    }
};

// The length of a span from `at` towards its ends that text aligned there may fill: `pivot` is
// the fraction of the text that lies before `at`.
float RoomAlong(float at, float start, float end, float pivot)
{
    const float before = at - start;
    const float after = end - at;
    if (pivot <= 0)
        return after;
    if (pivot >= 1)
        return before;
    return std::min(before / pivot, after / (1 - pivot));
}

class Neighbours {
public:
    Neighbours(const Label& label, Reach& reach) : label(label), own(label.Footprint()), anchor(label.GetTransform().Position().XY()), reach(reach) {}

    void Visit(const GameObject& object)
    {
        if (&object == &label.GetGameObject() || !object.ActiveInHierarchy())
            return;
        if (const Image* picture = object.GetComponent<Image>(); picture && picture->Enabled() && picture->color.a > 0.01f) {
            // Only what shows of it: a preview's notes above its window are no wall.
            Rect bounds = picture->WorldBounds();
            if (const std::optional<Rect> clip = ClipOf(object))
                bounds = Intersect(bounds, *clip);
            if (bounds.width > 0 && bounds.height > 0 && !bounds.Contains(anchor))
                Avoid(Grown(bounds, WALL_MARGIN), Share::No);
        }
        if (const Label* other = object.GetComponent<Label>(); other && other->Enabled() && !other->text.empty() && other->color.a > 0.01f)
            if (const Rect footprint = other->Footprint(); footprint.width > 0)
                Avoid(footprint, Share::Half);
        for (const GameObject* child : object.Children())
            Visit(*child);
    }

private:
    enum class Share { No, Half };

    void Avoid(const Rect& other, Share share)
    {
        // Laid over the label as designed (a label on its badge, two texts at one place).
        if (other.Contains(anchor) || own.Contains(Centre(other)))
            return;
        const auto edge = [share](float mine, float theirs) { return share == Share::Half ? (mine + theirs) / 2 : theirs; };
        // Apart along the axis where they are furthest apart (footprints of wrapped text may
        // overlap a little: their size as laid out is only estimated).
        const float gapX = std::max(other.x - (own.x + own.width), own.x - (other.x + other.width));
        const float gapY = std::max(other.y - (own.y + own.height), own.y - (other.y + other.height));
        const Vec2 mine = Centre(own);
        const Vec2 theirs = Centre(other);
        if (gapX >= gapY) {
            if (gapY >= 0)
                return; // apart along both: diagonal neighbours
            if (theirs.x > mine.x)
                reach.right = std::min(reach.right, edge(own.x + own.width, other.x));
            else
                reach.left = std::max(reach.left, edge(own.x, other.x + other.width));
        } else {
            if (gapX >= 0)
                return;
            if (theirs.y > mine.y)
                reach.top = std::min(reach.top, edge(own.y + own.height, other.y));
            else
                reach.bottom = std::max(reach.bottom, edge(own.y, other.y + other.height));
        }
    }

    static Vec2 Centre(const Rect& rect) { return { rect.x + rect.width / 2, rect.y + rect.height / 2 }; }

    const Label& label;
    Rect own;
    Vec2 anchor;
    Reach& reach;
};

} // namespace

Vec2 Of(const Label& label, const Rect& view)
{
    const Vec2 anchor = label.GetTransform().Position().XY();
    Reach reach;
    // Along each axis a label still outside the view (a screen sliding in) keeps its size.
    if (anchor.x >= view.x && anchor.x <= view.x + view.width) {
        reach.left = view.x;
        reach.right = view.x + view.width;
    }
    if (anchor.y >= view.y && anchor.y <= view.y + view.height) {
        reach.bottom = view.y;
        reach.top = view.y + view.height;
    }
    const Image* box = label.BoxPicture();
    if (box)
        reach.Within(box->WorldBounds());
    // Its neighbours are whatever else lies in the same box (or under the same parent).
    if (const GameObject* area = box ? &box->GetGameObject() : label.GetGameObject().Parent()) {
        Neighbours neighbours(label, reach);
        neighbours.Visit(*area);
    }
    const Vec2 pivot = label.Pivot();
    Vec2 room { std::max(0.0f, RoomAlong(anchor.x, reach.left, reach.right, pivot.x)),
        std::max(0.0f, RoomAlong(anchor.y, reach.bottom, reach.top, pivot.y)) };
    // The window of a list (or a ticker) the label scrolls through: no larger than it, wherever
    // the label stands in it, so text keeps its size while it scrolls.
    if (const std::optional<Rect> clip = ClipOf(label.GetGameObject())) {
        room.x = std::min(room.x, clip->width);
        room.y = std::min(room.y, clip->height);
    }
    return room;
}

} // namespace Velto::Platform::TextRoom
