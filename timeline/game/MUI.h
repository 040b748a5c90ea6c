#pragma once
// The hub's buttons, which move between the hub scene, the tile game and the timeline game. The
// tile game stands on the scene-stack kit: the first visit loads the engine scene that makes
// the kit and runs the tile game's start-up; later visits load an empty engine scene and switch
// the kept kit back on, as it was left. Leaving the tile game switches the kit off, so nothing
// of it shows or takes touches over the other scenes.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class Engine;
}

class MUI final : public Velto::Platform::Component {
public:
    static constexpr const char* HOME_SCENE = "MHome";
    static constexpr const char* TILE_GAME_START_SCENE = "ScenesManager";
    static constexpr const char* TILE_GAME_RETURN_SCENE = "SSEmpty";
    static constexpr const char* TIMELINE_SCENE = "Game";

    void LoadHome() { LoadHome(GetEngine()); }
    void LoadMTV() { LoadMTV(GetEngine()); }
    void LoadMAH() { LoadMAH(GetEngine()); }
    void ShowAds() { ShowAds(GetEngine()); }

    // The same, for code without an MUI at hand (the tile game's way back to the hub).
    static void LoadHome(Velto::Platform::Engine& engine);
    static void LoadMTV(Velto::Platform::Engine& engine);
    static void LoadMAH(Velto::Platform::Engine& engine);
    static void ShowAds(Velto::Platform::Engine& engine);

    const char* TypeName() const override { return "MUI"; }
};
