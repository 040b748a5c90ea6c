#pragma once
// The templates of the timeline game's pooled objects, made in code: the travelling note (a face
// and its marker) and the judgement effect. They are registered before the pool is initialised;
// the pool (its amounts come from the "Pool" data asset) owns every copy for the life of the engine.

namespace Velto::Platform {
class Engine;
class GameObject;
} // namespace Velto::Platform

namespace Ovo::NoteObjects {

inline constexpr float NOTE_SIZE = 84;
inline constexpr float EFFECT_SIZE = 150;

// The room the lanes have from the target up, in canvas units. A configuration whose notes
// start further up is drawn smaller: the target scales the travel by TravelScale(), and the
// notes' pictures grow by its inverse so they keep their size on screen.
inline constexpr float LANE_LENGTH = 500;
float TravelScale();

void MakeNote(Velto::Platform::GameObject& object);
void MakeEffect(Velto::Platform::GameObject& object);

// Registers both templates under their pool keys' names.
void RegisterTemplates();

} // namespace Ovo::NoteObjects
