#pragma once
// Builds Standard MIDI Files in memory for tests and benchmarks, so every fixture song is written
// next to the test that reads it. Events are given at absolute ticks; at one tick they keep the
// order in which they were added, which becomes their file order.
//
//     SmfBuilder smf(96);
//     smf.AddTrack().Tempo(0, 500000).TimeSignature(0, 6, 3);
//     smf.AddTrack().Note(0, 96, 60).Note(96, 48, 62, 64);
//     std::vector<std::uint8_t> bytes = smf.Build();
//
// Knobs for the reader's corners: running status, note-offs written as note-ons of velocity 0,
// a raw division word (SMPTE), tracks without an end-of-track event, raw event bytes, extra chunks.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace Velto::Testing {

class SmfBuilder {
public:
    using Bytes = std::vector<std::uint8_t>;

    class Track {
    public:
        Track& NoteOn(std::uint64_t tick, int note, int velocity = 100, int channel = 0);
        // A note-off event (0x8n). With NoteOffsAsZeroVelocity the builder writes 0x9n, velocity 0.
        Track& NoteOff(std::uint64_t tick, int note, int velocity = 64, int channel = 0);
        // A note-on at `tick` and its note-off `length` ticks later.
        Track& Note(std::uint64_t tick, std::uint64_t length, int note, int velocity = 100, int channel = 0);
        Track& Controller(std::uint64_t tick, int controller, int value, int channel = 0);
        Track& ProgramChange(std::uint64_t tick, int program, int channel = 0);
        Track& ChannelPressure(std::uint64_t tick, int pressure, int channel = 0);
        Track& PitchBend(std::uint64_t tick, int value14, int channel = 0);
        Track& Tempo(std::uint64_t tick, std::uint32_t microsecondsPerQuarterNote);
        Track& TimeSignature(std::uint64_t tick, int numerator, int denominatorExponent, int clocks = 24, int thirtySeconds = 8);
        Track& TrackName(std::uint64_t tick, const std::string& name);
        Track& Meta(std::uint64_t tick, int type, const Bytes& data);
        Track& SysEx(std::uint64_t tick, const Bytes& data);       // F0 <length> data
        Track& SysExEscape(std::uint64_t tick, const Bytes& data); // F7 <length> data
        // Written after the delta time exactly as given: a status byte is not implied.
        Track& Raw(std::uint64_t tick, const Bytes& bytes);
        // Leaves out the closing end-of-track event.
        Track& WithoutEndOfTrack();
        // Bytes inside the chunk after the end-of-track event.
        Track& TrailingBytes(const Bytes& bytes);

    private:
        friend class SmfBuilder;
        struct Event {
            std::uint64_t tick;
            Bytes bytes;  // from the status byte on
            bool channel; // may drop its status byte under running status
        };
        Track& Add(std::uint64_t tick, Bytes bytes, bool channel);
        Bytes Encode(bool runningStatus, bool zeroVelocityOffs) const;

        std::vector<Event> events;
        bool endOfTrack { true };
        Bytes trailing;
    };

    explicit SmfBuilder(int ticksPerQuarterNote = 480, int format = 1);

    Track& AddTrack();
    Track& TrackAt(std::size_t index) { return tracks.at(index); }
    // The header's division word as given, SMPTE bit and all.
    SmfBuilder& Division(std::uint16_t word);
    SmfBuilder& RunningStatus(bool on = true);
    SmfBuilder& NoteOffsAsZeroVelocity(bool on = true);
    // The track count the header claims; by default the real one.
    SmfBuilder& ClaimedTrackCount(int count);
    // A chunk written after the tracks, in the order added.
    SmfBuilder& ExtraChunk(const std::string& id, const Bytes& data);

    Bytes Build() const;
    void Write(const std::filesystem::path& path) const;

    // A variable-length quantity, for tests that write raw events.
    static Bytes VariableLength(std::uint32_t value);

private:
    int format;
    std::uint16_t division;
    bool runningStatus { false };
    bool zeroVelocityOffs { false };
    int claimedTracks { -1 };
    std::deque<Track> tracks; // a deque, so a Track& stays valid while more tracks are added
    std::vector<std::pair<std::string, Bytes>> extraChunks;
};

// A song shaped like the game's: track 0 the accompaniment, track 1 the melody. `melodyNotes`
// notes, one every `ticksPerTile` with two chords in every sixteen notes, and three accompaniment
// notes under each melody note. Deterministic for a given size.
SmfBuilder::Bytes MakeTwoTrackSong(int melodyNotes, int ticksPerQuarterNote = 480, int ticksPerTile = 240);

} // namespace Velto::Testing
