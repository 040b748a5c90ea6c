#pragma once
// The screens of this library, for the app's scene registry: the song list, the result screen
// and its unlock pop-up, the lives pop-up and the achievement list, each under its scene name.

namespace Velto::Platform {
class SceneStack;
} // namespace Velto::Platform

namespace Velto::Pellora {

void RegisterProgressionScreens(Platform::SceneStack& kit);

} // namespace Velto::Pellora
