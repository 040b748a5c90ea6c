/*
 * Builds three small looping pictures out of plain images. Each builder makes a clipped area, adds
 * the still parts, then places the moving ones with a seeded random generator and hands them to
 * one PreviewMotion, which slides them down and lifts each by its loop length once it passes its
 * end. Positions are measured from the middle of the area with y upwards, and sortingOrder decides
 * what is drawn over what.
 */
#include "timeline/game/HubPreviews.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Image.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "timeline/game/TimelineLook.h"

#include <algorithm>
#include <random>
#include <vector>

namespace Ovo::HubPreviews {

using namespace Velto::Platform;

namespace {

constexpr int COLUMNS = 4;

// Moves its children down (or along their lane) at a steady speed, wrapping each back to the
// start once it has left the area.
class PreviewMotion final : public Component {
public:
    // The loop's length is start minus end, so end must be the lower one. Only y changes, which
    // keeps each object in its lane.
    struct Mover {
        Handle<GameObject> object;
        float start;
        float end;
    };
    std::vector<Mover> movers;
    float speed { 120 }; // UI units a second

    void Update() override
    {
        // With reduced motion the preview is a still picture; left alone, it comes to rest.
        if (TimelineLook::ReducedMotion(GetEngine()) || GetEngine().DecorationsAtRest())
            return;
        const float step = speed * GetEngine().GetTime().unscaledDeltaTime;
        for (const Mover& mover : movers) {
            GameObject* object = mover.object.Get();
            if (!object)
                continue;
            Vec3 at = object->GetTransform().LocalPosition();
            at.y -= step;
            // Adding the loop's length instead of jumping to start keeps the overshoot, and with
            // it the spacing: between 137.5 and -302.5 the loop is 440, so -304 becomes 136, not
            // 137.5.
            if (at.y < mover.end)
                at.y += mover.start - mover.end;
            object->GetTransform().SetLocalPosition(at);
        }
    }
    const char* TypeName() const override { return "PreviewMotion"; }
};

GameObject& ClippedArea(GameObject& area, Vec2 size, Color background)
{
    GameObject& clip = Ui::CreateNode(area, "Preview");
    // HubScene compares this size with the one it needs to decide whether a running preview can
    // move to a rebuilt card, so it must stay the size passed in.
    clip.AddComponent<ClipRect>().size = size;
    Ui::CreateImage(clip, "Back", size, background);
    return clip;
}

} // namespace

std::uint32_t SeedOf(const char* text)
{
    std::uint32_t hash = 2166136261u; // FNV-1a: stable across runs and platforms
    // Without the cast, bytes above 127 would be sign-extended where char is signed and change the
    // hash. A null or empty text gives the starting value.
    for (; text && *text; ++text)
        hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
    return hash;
}

void FallingTiles(GameObject& area, Vec2 size, std::uint32_t seed)
{
    GameObject& clip = ClippedArea(area, size, TimelineLook::PREVIEW_PAPER);
    const float column = size.x / COLUMNS;
    for (int i = 1; i < COLUMNS; ++i)
        Ui::CreateImage(clip, "Line", { 2, size.y }, TimelineLook::PREVIEW_COLUMN_LINE, { -size.x / 2 + column * i, 0 }).sortingOrder = 1;
    PreviewMotion& motion = clip.AddComponent<PreviewMotion>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, COLUMNS - 1);
    const float rowHeight = size.y / 4;
    // One tile a row over twice the area's height, so the loop never shows a gap.
    const int rows = 8;
    // Half a row above the area, so a tile comes back just out of sight. For a height of 220 a row
    // is 55 and top is 137.5; eight rows make a loop of 440.
    const float top = size.y / 2 + rowHeight / 2;
    for (int row = 0; row < rows; ++row) {
        const int lane = pick(random);
        const float x = -size.x / 2 + column * (lane + 0.5f);
        const float y = top - row * rowHeight;
        Image& tile = Ui::CreateImage(clip, "Tile", { column - 6, rowHeight - 6 }, TimelineLook::PREVIEW_TILE, { x, y });
        tile.sortingOrder = 2;
        motion.movers.push_back({ Handle<GameObject>(&tile.GetGameObject()), top, top - rows * rowHeight });
    }
    // Two and a half rows a second at any size, so the eight rows come round in 3.2 seconds.
    motion.speed = rowHeight * 2.5f;
}

void TravellingNotes(GameObject& area, Vec2 size, std::uint32_t seed)
{
    namespace Look = TimelineLook;
    GameObject& clip = ClippedArea(area, size, Look::PALETTE.background);
    const float lane = size.x / COLUMNS;
    const float targetY = -size.y / 2 + 40;
    const std::shared_ptr<Sprite> ring = Look::LoadSprite(area.GetEngine(), "shape:ring");
    const std::shared_ptr<Sprite> disc = Look::LoadSprite(area.GetEngine(), "shape:disc");
    for (int i = 0; i < COLUMNS; ++i) {
        const float x = -size.x / 2 + lane * (i + 0.5f);
        Ui::CreateImage(clip, "Lane", { lane - 10, size.y }, Look::LANE, { x, 0 }).sortingOrder = 1;
        const float targetSize = std::min(48.0f, lane - 10);
        Image& target = Ui::CreateImage(clip, "Target", { targetSize, targetSize }, Look::TARGET, { x, targetY });
        target.sprite = ring;
        target.sortingOrder = 3;
    }
    PreviewMotion& motion = clip.AddComponent<PreviewMotion>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, COLUMNS - 1);
    const int notes = 6;
    // Halved wherever it is used, so the loop is the height plus 40. For a height of 220 the notes
    // stand 43.3 apart and run from 130 to -130, where a note 34 high is just outside the area.
    const float spacing = (size.y + 40) / notes * 2;
    const float start = size.y / 2 + 20;
    for (int i = 0; i < notes; ++i) {
        const float x = -size.x / 2 + lane * (pick(random) + 0.5f);
        Image& note = Ui::CreateImage(clip, "Note", { 34, 34 }, Look::NOTE, { x, start - i * spacing / 2 });
        note.sprite = disc;
        note.sortingOrder = 2;
        motion.movers.push_back({ Handle<GameObject>(&note.GetGameObject()), start, start - notes * spacing / 2 });
    }
    motion.speed = 150;
}

void FallingBarsOverKeys(GameObject& area, Vec2 size, std::uint32_t seed)
{
    namespace Theme = Velto::Platform::Theme;
    GameObject& clip = ClippedArea(area, size, Theme::BACKGROUND);
    constexpr int WHITES = 10; // C to E of the octave above: both hands' share of a keyboard
    // Semitones above the first C, one entry per white key. Neighbours two apart have a black key
    // between them; 4 to 5 and 11 to 12 have none.
    constexpr int WHITE_OF[] = { 0, 2, 4, 5, 7, 9, 11, 12, 14, 16 };
    const float white = size.x / WHITES;
    const float keysHeight = std::min(size.y * 0.3f, white * 4);
    const float keysTop = -size.y / 2 + keysHeight;
    for (int i = 0; i < WHITES; ++i)
        Ui::CreateImage(clip, "White", { white - 2, keysHeight }, Theme::LEARN_WHITE_KEY, { -size.x / 2 + white * (i + 0.5f), keysTop - keysHeight / 2 })
            .sortingOrder = 3;
    for (int i = 0; i + 1 < WHITES; ++i)
        if (WHITE_OF[i + 1] - WHITE_OF[i] == 2)
            Ui::CreateImage(clip, "Black", { white * 0.6f, keysHeight * 0.6f }, Theme::LEARN_BLACK_KEY,
                { -size.x / 2 + white * (i + 1), keysTop - keysHeight * 0.3f })
                .sortingOrder = 4;
    PreviewMotion& motion = clip.AddComponent<PreviewMotion>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> key(0, WHITES - 1);
    std::uniform_int_distribution<int> beats(1, 3);
    // Four beats fill the space above the keys: in an area of 190 by 220, keysHeight is 66 and a
    // beat is 38.5.
    const float beat = (size.y - keysHeight) / 4;
    // Bars over twice the fall's height, so the loop never shows a gap; the left hand low, the right high.
    const float top = size.y / 2 + 2 * (size.y - keysHeight);
    float y = size.y / 2;
    while (y < top) {
        // The length is drawn before the lane; swapping the two draws would change the pattern a
        // seed gives.
        const int length = beats(random);
        const int lane = key(random);
        const Color colour = lane < WHITES / 2 ? Theme::LEARN_LEFT_HAND : Theme::LEARN_RIGHT_HAND;
        const float height = beat * static_cast<float>(length) - 6;
        Image& bar = Ui::CreateImage(clip, "Bar", { white - 8, height }, colour, { -size.x / 2 + white * (lane + 0.5f), y + height / 2 });
        bar.sortingOrder = 2;
        // Each wraps by the whole span once hidden under the keys, so the bars keep their spacing.
        const float hidden = keysTop - height / 2 - 2;
        // The end depends on the bar's height, but the loop is eight beats for every bar. A bar is
        // under three beats high and four are visible, so it comes back wholly above the area.
        motion.movers.push_back({ Handle<GameObject>(&bar.GetGameObject()), hidden + (top - size.y / 2), hidden });
        y += beat * static_cast<float>(length);
    }
    motion.speed = beat * 2;
}

} // namespace Ovo::HubPreviews
