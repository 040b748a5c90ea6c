#pragma once
// The screens of this library, for the app's scene registry: the game screen and its continue
// pop-up, each under its scene name. Every screens library exports one such function, so the
// registry knows the screens without any screen knowing the others.

namespace Velto::Platform {
class SceneStack;
} // namespace Velto::Platform

namespace Velto::Pellora {

void RegisterContentScreens(Platform::SceneStack& kit);

} // namespace Velto::Pellora
