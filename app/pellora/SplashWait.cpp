/*
 * Lays out the splash with its own controller on a child node, whose showing starts a routine that
 * waits for the piano or a deadline and then opens the home screen.
 */
#include "app/pellora/SplashWait.h"

#include "content/MidiPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widgets.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

using namespace Platform;

void SplashWait::BuildScene(Engine&, GameObject& root)
{
    Ui::CreatePanel(root, "Background", { 8000, 8000 }, Color::FromRgb(0x0B1026));
    Ui::CreateLabel(root, "Title", "Pellora", 84, Color::White(), { 0, 60 });
    Ui::CreateLabel(root, "Loading", Ui::Key { "loading" }, 30, Color::FromRgb(0x9AA4B8), { 0, -40 });
    Ui::CreateNode(root, "Controller").AddComponent<SplashWait>();
}

void SplashWait::OnShown() { StartRoutine(C_OpenHomeWhenReady()); }

Routine SplashWait::C_OpenHomeWhenReady()
{
    Engine& engine = GetEngine();
    // Fixed once, before the wait: a splash shown at 12.0 s of real time stops waiting from 17.0
    // s.
    const double giveUpAt = engine.RealtimeNow() + LONGEST_WAIT_SECONDS;
    WaitUntil ready { [&engine, giveUpAt] {
        // A piano not yet created counts as not ready, so the deadline alone can end the wait
        // then.
        const MidiPlayer* piano = Singleton<MidiPlayer>::Existing();
        return (piano && piano->IsInitialized()) || engine.RealtimeNow() >= giveUpAt;
    } };
    co_await ready;
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, false);
}

} // namespace Velto::Pellora
