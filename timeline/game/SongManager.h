#pragma once
// The timeline game's song list: the songs of the configuration, in its order, numbered from 1,
// in the scrolling `list` when the component first runs. The list makes as many SongItem rows
// as it shows and fills them as they scroll into view. `handler` is the list's panel, shown and
// hidden as a whole. One per "Game" scene.

#include "timeline/framework/Singleton.h"

#include <functional>

namespace Velto::Platform {
class GameObject;
class ScrollList;
}

class SongItem;

class SongManager final : public Ovo::Singleton<SongManager> {
public:
    // Makes one row under the given parent (the template of an entry).
    std::function<SongItem&(Velto::Platform::GameObject& parent)> songItem;
    Velto::Platform::ScrollList* list { nullptr };
    Velto::Platform::GameObject* handler { nullptr };

    void LoadSongs();
    void Show();
    void Hide();

    void Start() override { LoadSongs(); }
    const char* TypeName() const override { return "SongManager"; }
};
