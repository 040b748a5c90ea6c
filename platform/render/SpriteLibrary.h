#pragma once
// The sprites of one engine, cached by name: pictures loaded from PNG files among the shipped
// resources ("Sprites/tile" finds "Sprites/tile.png"), and the shapes made in code. An engine
// service, made on first use by Of(engine) and destroyed with the engine.

#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Velto::Platform {

class Engine;

class SpriteLibrary {
public:
    explicit SpriteLibrary(Engine& engine) : engine(engine) {}

    static SpriteLibrary& Of(Engine& engine);

    // Null, with an error in the log, when the picture is missing or cannot be decoded. A
    // failed name is not retried, so a missing picture logs once.
    std::shared_ptr<Sprite> Load(const std::string& name, float pixelsPerUnit = 100);

    // Shared instances of the shapes of Sprite.h.
    std::shared_ptr<Sprite> Solid();
    std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius, float pixelsPerUnit = 100);
    std::shared_ptr<Sprite> SoftDisc(int diameter = 32, float pixelsPerUnit = 100);

private:
    Engine& engine;
    std::map<std::string, std::shared_ptr<Sprite>> loaded; // a null entry remembers a failure
    std::shared_ptr<Sprite> solid;
    std::map<std::tuple<int, int, int, float>, std::shared_ptr<Sprite>> roundedRects;
    std::map<std::pair<int, float>, std::shared_ptr<Sprite>> discs;
};

} // namespace Velto::Platform
