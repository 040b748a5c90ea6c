// Any bytes through the game's note extraction, for every track and for a chosen pair. The reader's
// error and the parser's own (a stray note-off) are the expected ends.

#include "content/MidiParser.h"
#include "platform/midi/MidiError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Velto::Pellora;
    static const std::vector<int> someTracks { 1, 0, 5 };
    for (const std::vector<int>* tracks : { static_cast<const std::vector<int>*>(nullptr), &someTracks }) {
        try {
            MidiData midi;
            MidiParser::ParseNotesData(std::span<const std::uint8_t>(data, size), midi, tracks);
        } catch (const Velto::Platform::Midi::MidiError&) {
        } catch (const MidiParseError&) {
        }
    }
    return 0;
}
