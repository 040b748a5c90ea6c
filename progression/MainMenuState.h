#pragma once
// Which bars of the main menu a screen shows, and what screen navigation asks of the menu bar
// (the menu's controller implements MainMenuBar and registers itself with SceneManager).

#include "progression/Scenes.h"

namespace Velto::Pellora {

enum class MainMenuState : int { HideAll = 0, ShowTopBar = 1, ShowBottomBar = 2, ShowAll = 3 };

class MainMenuBar {
public:
    virtual ~MainMenuBar() = default;
    // Slides the bars in and out to match the state.
    virtual void SetMenuState(MainMenuState state) = 0;
    // Switches on the tab of a main screen; other scenes switch on nothing.
    virtual void ResetToggleMainMenu(Scenes scene) = 0;
};

} // namespace Velto::Pellora
