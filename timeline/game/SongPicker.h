#pragma once
// The panels of the "Game" scene around a song: the song list (SongManager with one SongItem per
// song, a line for why a song was refused, and the way back to the hub) and the game-over
// panel's restart and hub buttons. Built in code by the scene.

namespace Velto::Platform {
class GameObject;
}

class UI;

namespace Ovo::SongPicker {

// The song list panel under `root`, hidden; sets ui.songUI and ui.songMessage.
Velto::Platform::GameObject& Build(Velto::Platform::GameObject& root, float halfWidth, UI& ui);
// The restart (back to the song list) and hub buttons of the game-over panel's box, `width`
// wide, side by side at `y` on it.
void AddGameOverButtons(Velto::Platform::GameObject& box, float width, UI& ui, float y);

} // namespace Ovo::SongPicker
