#pragma once
// Builds the game screen in code: the background, the track with its four columns, the note
// templates, the start tile, the note camera and the UI canvas with the score, the star and
// crown strips, the diamond counter and the listening mode's start and stop buttons. On a portrait
// screen the track's four columns fill the width, and a taller screen sees further up the track.
// A wider screen than 9:16 keeps the 9:16 track (the same tile shape, the same rows in view),
// centred, and a landscape one shows the song, score, progress, speed and keys beside it.
//
// The scene flow (or the --play mode) calls Build when the "MainGame" scene loads and keeps the
// handles it returns; everything built belongs to the scene and goes with it.

#include "platform/engine/Engine.h"

namespace Velto::Platform {
class Button;
class Camera;
}

namespace Velto::Pellora {

class DiamondEffectController;
class InGameUIController;
class PelloraGamePlay;

struct MainGameSceneObjects {
    Platform::Handle<PelloraGamePlay> gameplay;
    Platform::Handle<InGameUIController> controller;
    Platform::Handle<Platform::Camera> noteCamera;
    Platform::Handle<Platform::Camera> uiCamera;
    Platform::Handle<DiamondEffectController> diamondEffect;
    Platform::Handle<Platform::Button> listenButton; // starts listening mode before a run
    Platform::Handle<Platform::GameObject> root;
};

namespace MainGameScene {

inline constexpr const char* NAME = "MainGame";

// Layers of the screen: the notes (hit-tested), the background behind them (hit-tested for wrong
// taps) and the background's pictures, which a camera of their own draws behind the track.
inline constexpr int NOTES_LAYER = 11;
inline constexpr int BACKGROUND_LAYER = 12;
inline constexpr int BACKDROP_LAYER = 13;
inline constexpr float TRACK_WIDTH = 4 * 272.0f;

// The track's width over the screen's height: the screen's own shape up to 9:16, 9:16 beyond.
float TrackAspect(float screenAspect);

MainGameSceneObjects Build(Platform::Engine& engine);

} // namespace MainGameScene
} // namespace Velto::Pellora
