/*
 * Hands out shared sprites, each made on first request and returned again for the same arguments.
 * The scale is part of the keys, so one picture asked for at two scales is decoded twice and gets
 * two textures. Nothing here removes an entry, so a cached sprite lives at least as long as the
 * library.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <SDL_image.h>

namespace Velto::Platform {

SpriteLibrary& SpriteLibrary::Of(Engine& engine)
{
    if (auto* library = engine.GetService<SpriteLibrary>())
        return *library;
    return engine.SetService(std::make_unique<SpriteLibrary>(engine));
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& name, float pixelsPerUnit)
{
    const std::string key = name + "@" + std::to_string(pixelsPerUnit);
    if (auto it = loaded.find(key); it != loaded.end())
        return it->second;
    // Adding the null entry before loading is what records a failure on the early returns below.
    std::shared_ptr<Sprite>& entry = loaded[key];
    auto bytes = engine.GetResources().LoadBytes(name);
    if (!bytes) {
        Log::Error("Cannot load sprite '" + name + "': no such resource");
        return nullptr;
    }
    // The stream reads straight from `bytes`, which outlives it: the 1 passed to IMG_Load_RW
    // closes it in there, even on failure.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr surface(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!surface) {
        Log::Error("Cannot load sprite '" + name + "': " + IMG_GetError());
        return nullptr;
    }
    entry = MakeSprite(name, std::make_shared<Texture>(std::move(surface)), pixelsPerUnit);
    return entry;
}

std::shared_ptr<Sprite> SpriteLibrary::Solid()
{
    if (!solid)
        solid = MakeSolidSprite();
    return solid;
}

std::shared_ptr<Sprite> SpriteLibrary::RoundedRect(int width, int height, int radius, float pixelsPerUnit)
{
    // The key holds the arguments before clamping, so 10 by 10 with radius 5 and with radius 9 are
    // two entries that look alike.
    auto& entry = roundedRects[{ width, height, radius, pixelsPerUnit }];
    if (!entry)
        entry = MakeRoundedRectSprite(width, height, radius, pixelsPerUnit);
    return entry;
}

std::shared_ptr<Sprite> SpriteLibrary::SoftDisc(int diameter, float pixelsPerUnit)
{
    auto& entry = discs[{ diameter, pixelsPerUnit }];
    if (!entry)
        entry = MakeSoftDiscSprite(diameter, pixelsPerUnit);
    return entry;
}

} // namespace Velto::Platform
