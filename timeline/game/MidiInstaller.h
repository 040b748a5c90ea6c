#pragma once
// Copies the MIDI files shipped under the resource folder "Midi" into the player's data folder
// ("<data>/Midi/<name without extension>"), where the track player reads them. A copy that is no
// longer the shipped file byte for byte (cut short, damaged) is replaced; files of other names are
// the player's own and never touched. Runs once per launch, when the timeline game is registered.

namespace Velto::Platform {
class Engine;
}

namespace Ovo {

void InstallMidiFiles(Velto::Platform::Engine& engine);

} // namespace Ovo
