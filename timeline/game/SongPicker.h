#pragma once
// The panels of the "Game" scene around a song: the song list (SongManager with one SongItem per
// song, a line for why a song was refused, and the way back to the hub) and the game-over
// panel's restart and hub buttons. Built in code by the scene.

namespace Velto::Platform {
class GameObject;
}

class SongManager;
class UI;

namespace Ovo::SongPicker {

// The song list panel under `root`, hidden; sets ui.songUI and ui.songMessage, and points the
// scene's song manager at the panel and its list.
Velto::Platform::GameObject& Build(Velto::Platform::GameObject& root, float halfWidth, UI& ui, SongManager& songs);
// The restart (back to the song list) and hub buttons of the game-over panel's box, `width`
// wide, side by side at `y` on it.
void AddGameOverButtons(Velto::Platform::GameObject& box, float width, UI& ui, float y);

} // namespace Ovo::SongPicker
