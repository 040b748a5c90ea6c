#pragma once
// The one error the MIDI reader raises: a file that cannot be read or is not a well-formed
// Standard MIDI File. The text says what was wrong and where.

#include <stdexcept>
#include <string>

namespace Velto::Platform::Midi {

class MidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Velto::Platform::Midi
