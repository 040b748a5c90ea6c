#pragma once
// The note templates of the game screen: how an ordinary, long and diamond note, the wrong-tap
// marker and the hold glow are made, each with its look and its hit area. Used by the scene
// builder; the note controller calls the makers whenever it needs another object.

#include "tilegame/play/InGameUIController.h"

namespace Velto::Pellora::MainGameNoteLook {

// `pixelsPerTrackUnit` sizes the rounded faces to the screen, so their corners stay crisp;
// `worldPerTrackUnit` sizes the glows, which live in the camera's world units.
NoteTemplates MakeTemplates(float pixelsPerTrackUnit, float worldPerTrackUnit);

} // namespace Velto::Pellora::MainGameNoteLook
