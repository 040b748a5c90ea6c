#pragma once
// The melody choice of a player's own file whose track 1 is no melody: a pop-up over the game
// screen listing the tracks that have notes (number, the file's name for it, note count), with
// the automatic pick preselected and holding the keyboard focus. A tap, a click, or the arrows
// and Enter choose; the play mode's Escape leaves the mode altogether. Files with many tracks
// list the MAX_ROWS with most notes (the automatic pick always among them), in file order.
//
// Lives on its own object under the game screen's root, which the play mode destroys once the
// choice is made. It lays its box out again for a new window size, the focused row kept.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tilegame/play/LocalSong.h"

#include <functional>
#include <string>

namespace Velto::Platform {
class Label;
}

namespace Velto::Pellora {

class TrackChoice final : public Platform::Component {
public:
    static constexpr int MAX_ROWS = 12;
    static constexpr int SORTING_BASE = 30000; // above everything of the game screen's HUD

    // The rows' object names are "Track<index>".
    // With `learn`, a last row offers the file to the Learn mode instead.
    static TrackChoice& Open(Platform::GameObject& parent, const LocalTracks& tracks, std::function<void(int track)> chosen,
        std::function<void()> learn = {});

    // Says under the list why the chosen track cannot be played; the choice stays open.
    void ShowProblem(const std::string& text);

    void OnScreenSizeChanged(Platform::Vec2 size) override;
    const char* TypeName() const override { return "TrackChoice"; }

private:
    // Builds the box for the window's shape, in place of the one there.
    void LayOut();

    std::function<void(int)> chosen;
    std::function<void()> learn;
    LocalTracks tracks;
    Platform::Handle<Platform::Label> problem;
};

// The tracks the pop-up lists: all of them, or the MAX_ROWS with most notes, the automatic pick
// always among them, in file order.
std::vector<LocalTrack> TracksToList(const LocalTracks& tracks);

} // namespace Velto::Pellora
