#pragma once
// The timeline game's song list: one SongItem per song of the configuration, in its order,
// numbered from 1, made under `content` when the component first runs. `handler` is the list's
// panel, shown and hidden as a whole. One per "Game" scene.

#include "timeline/framework/Singleton.h"

#include <functional>

namespace Velto::Platform {
class GameObject;
}

class SongItem;

class SongManager final : public Ovo::Singleton<SongManager> {
public:
    // Makes one entry under the given parent (the template of an entry).
    std::function<SongItem&(Velto::Platform::GameObject& content, int position)> songItem;
    Velto::Platform::GameObject* content { nullptr };
    Velto::Platform::GameObject* handler { nullptr };

    void LoadSongs();
    void Show();
    void Hide();

    void Start() override { LoadSongs(); }
    const char* TypeName() const override { return "SongManager"; }
};
