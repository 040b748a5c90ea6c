/*
 * Builds the game screen's pieces as engine objects: MakeRect and MakeText each create a child
 * through MakeObject, put it on its parent's layer, add one component and return a reference to it
 * for further changes. Positions are local to the parent.
 */
#include "tilegame/play/SceneParts.h"

#include "platform/render/SpriteLibrary.h"

namespace Velto::Pellora::SceneParts {

using namespace Platform;

GameObject& MakeObject(Engine& engine, std::string name, GameObject* parent, int layer, Vec3 localPosition)
{
    GameObject& object = engine.CreateObject(std::move(name), parent);
    object.SetLayer(layer);
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

std::shared_ptr<Sprite> AnchoredAtCorner(const std::shared_ptr<Sprite>& sprite)
{
    // The pivot is changed on a copy, since the sprite is shared and moving its pivot would shift
    // whatever else draws it. The argument must not be null.
    auto anchored = std::make_shared<Sprite>(*sprite);
    anchored->pivot = { 0, 0 };
    return anchored;
}

SpriteRenderer& MakeRect(Engine& engine, std::string name, GameObject& parent, Vec2 corner, Vec2 size, Color color, int sortingOrder,
    std::shared_ptr<Sprite> sprite)
{
    GameObject& object = MakeObject(engine, std::move(name), &parent, parent.Layer(), { corner.x, corner.y, 0 });
    SpriteRenderer& rect = object.AddComponent<SpriteRenderer>();
    // A sprite passed in keeps its own pivot; only the default solid one is anchored here.
    rect.sprite = sprite ? std::move(sprite) : AnchoredAtCorner(SpriteLibrary::Of(engine).Solid());
    rect.size = size;
    rect.color = color;
    rect.sortingOrder = sortingOrder;
    return rect;
}

Label& MakeText(Engine& engine, std::string name, GameObject& parent, Vec2 position, const std::string& text, float fontSize, Color color,
    int sortingOrder)
{
    GameObject& object = MakeObject(engine, std::move(name), &parent, parent.Layer(), { position.x, position.y, 0 });
    Label& label = object.AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.sortingOrder = sortingOrder;
    return label;
}

} // namespace Velto::Pellora::SceneParts
