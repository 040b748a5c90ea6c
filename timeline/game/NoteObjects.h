#pragma once
// The pooled objects of the timeline game, made in code: the travelling note (a face and its
// marker) and the judgement effect. The "Game" scene hands these to the pool when it is first
// built; the pool then owns every copy for the life of the engine.

namespace Velto::Platform {
class Engine;
class GameObject;
} // namespace Velto::Platform

namespace Ovo::NoteObjects {

// Copies made up front: enough for a dense song, so play never has to make one.
inline constexpr int NOTES_POOLED = 64;
inline constexpr int EFFECTS_POOLED = 16;
inline constexpr float NOTE_SIZE = 84;
inline constexpr float EFFECT_SIZE = 150;

// The room the lanes have from the target up, in canvas units. A configuration whose notes
// start further up is drawn smaller: the target scales the travel by TravelScale(), and the
// notes' pictures grow by its inverse so they keep their size on screen.
inline constexpr float LANE_LENGTH = 500;
float TravelScale();

Velto::Platform::GameObject& MakeNote(Velto::Platform::Engine& engine);
Velto::Platform::GameObject& MakeEffect(Velto::Platform::Engine& engine);

// Adds the pool entries the game asks for, unless they are there already.
void RegisterPools(Velto::Platform::Engine& engine);

} // namespace Ovo::NoteObjects
