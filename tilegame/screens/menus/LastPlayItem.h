#pragma once
// The home screen's last played song: its title and a replay button. Giving it a different
// song shows that song's name in the player's language; giving it the song it holds changes
// nothing, unless the language changed since. Lives with the home screen.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tilegame/model/SongDataModel.h"

#include <cstdint>
#include <optional>

namespace Velto::Platform {
class Label;
}

namespace Velto::Pellora {

class LastPlayItem final : public Platform::Component {
public:
    Platform::Handle<Platform::Label> lbSongTitle;

    const std::optional<SongDataModel>& Model() const { return model; }
    void SetModel(const SongDataModel& song);

    const char* TypeName() const override { return "LastPlayItem"; }

private:
    std::optional<SongDataModel> model;
    std::uint64_t shownRevision { 0 }; // of the localization table, when the title was shown
};

} // namespace Velto::Pellora
