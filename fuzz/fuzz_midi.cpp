// Any bytes through the MIDI reader and everything it derives: events, meta queries, the tempo
// map and paired notes. A MidiError is the expected end for most inputs; anything else is a bug.

#include "platform/midi/MidiError.h"
#include "platform/midi/MidiFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Velto::Platform::Midi;
    try {
        MidiFile file(std::span<const std::uint8_t>(data, size));
        std::uint64_t sum = 0;
        for (int track = 0; track < file.TrackCount(); ++track)
            for (const MidiEvent& event : file.TrackEvents(track))
                sum += event.tick + file.Data(event).size();
        for (const MetaEventRef& tempo : file.MetaEvents(MetaType::Tempo))
            sum += TempoValue(tempo);
        TempoMap map = file.GetTempoMap();
        for (const MidiNote& note : file.Notes())
            sum += static_cast<std::uint64_t>(map.TimeOf(note.startTick).count()) + note.LengthInTicks();
        volatile std::uint64_t sink = sum;
        (void)sink;
    } catch (const MidiError&) {
    }
    return 0;
}
