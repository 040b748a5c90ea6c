#include "timeline/game/TimelineKeys.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/midiin/MidiInput.h"
#include "timeline/game/Grades.h"
#include "timeline/game/MUI.h"
#include "timeline/game/Note.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/UI.h"

#include <algorithm>
#include <set>

using namespace Velto::Platform;

namespace Ovo {

void TimelineKeys::Awake()
{
    // Touches are judged in the engine's early phase, before any Update moves the song clock;
    // keys join them there, so a key press and a touch of the same frame are judged alike.
    // The MIDI keyboards' notes of the frame are drained by the engine's MIDI input in its own
    // early hook, attached with the engine before any scene, so they are read here in the frame
    // they came. The hook is removed in OnDestroy, before this component goes.
    hook = GetEngine().AddFrameHook(FramePhase::Early, [this] { JudgePresses(); });
}

void TimelineKeys::JudgePresses()
{
    const Timeline* timeline = Timeline::instance();
    if (!timeline || timeline->notes.empty() || PanelShown())
        return;
    if (keys.empty())
        keys = TimelineSettings::Keys(GetEngine().Prefs(), timeline->notes.size());
    const Input& input = GetEngine().GetInput();
    for (std::size_t lane = 0; lane < timeline->notes.size() && lane < keys.size(); ++lane)
        if (input.GetLetterDown(keys[lane]))
            timeline->notes[lane]->Touch();
    if (const MidiInput* midi = MidiInput::Find(GetEngine()))
        for (const MidiNoteEvent& event : midi->NotesThisFrame())
            if (event.on)
                timeline->notes[WrapIndex(event.note, timeline->notes.size())]->Touch();
}

// The back key is taken in Update, as the tile game's scene kit takes it, so one press is
// answered once.
void TimelineKeys::Update()
{
    if (!GetEngine().GetInput().TakeBackKey())
        return;
    UI* ui = UI::instance();
    if (ui && ui->gameOverUI && ui->gameOverUI->ActiveSelf())
        ui->Restart();
    else
        MUI::LoadHome(GetEngine());
}

bool TimelineKeys::PanelShown()
{
    const UI* ui = UI::instance();
    const auto shown = [](const GameObject* panel) { return panel && panel->ActiveSelf(); };
    return ui && (shown(ui->gameOverUI) || shown(ui->songUI));
}

void TimelineKeys::OnDestroy()
{
    if (hook >= 0)
        GetEngine().RemoveFrameHook(hook);
    hook = -1;
}

} // namespace Ovo
