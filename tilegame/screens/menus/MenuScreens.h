#pragma once
// The screens of this library, for the app's scene registry: the splash screen, the home screen
// and the menu bar, the settings screen, and the pop-ups they open (message box, language,
// rating, song request, daily reward), each under its scene name.

namespace Velto::Platform {
class SceneStack;
} // namespace Velto::Platform

namespace Velto::Pellora {

void RegisterMenuScreens(Platform::SceneStack& kit);

} // namespace Velto::Pellora
