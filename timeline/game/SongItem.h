#pragma once
// One entry of the timeline game's song list: its number, title and author, and the song it
// starts when tapped. Made by SongManager for each song of the configuration; lives with the
// list.

#include "platform/engine/Component.h"
#include "timeline/game/Music.h"

#include <cstdint>

namespace Velto::Platform {
class Label;
}

class SongItem final : public Velto::Platform::Component {
public:
    Velto::Platform::Label* indexDisplayer { nullptr };
    Velto::Platform::Label* songNameDisplayer { nullptr };
    Velto::Platform::Label* songAuthorDisplayer { nullptr };
    Music music;

    void LoadSong(std::int32_t index, const Music& song);
    // The entry's button: the click, the song on the track player, the list hidden. A song the
    // player refuses (its chart is missing) leaves the list open.
    void PlaySong();
    const char* TypeName() const override { return "SongItem"; }
};
