/*
 * Turns events listed at absolute ticks into the bytes of a Standard MIDI File. Calls on a Track
 * encode an event's bytes at once and store them through Add; sorting, delta times and running
 * status wait until Build runs Encode on each track. Build wraps the results in chunks behind the
 * header, and Write puts the same bytes on disk. The builder's switches are read only in Build, so
 * they may be set before or after the events.
 */
#include "tests/support/SmfBuilder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace Velto::Testing {

namespace {

// Writes the low `bytes` bytes of the value, highest first, and drops what lies above them: 480 in
// two bytes gives 01 E0. Shifting makes the result independent of the host's own byte order.
void AppendBigEndian(SmfBuilder::Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendChunk(SmfBuilder::Bytes& out, const std::string& id, const SmfBuilder::Bytes& data)
{
    out.insert(out.end(), id.begin(), id.end());
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
}

std::uint8_t Status(int kind, int channel) { return static_cast<std::uint8_t>(kind | (channel & 0x0F)); }

// Keeps the top bit clear, since a set one would read as a status byte. Values wrap rather than
// clamp: 128 becomes 0, not 127.
std::uint8_t Data(int value) { return static_cast<std::uint8_t>(value & 0x7F); }

SmfBuilder::Bytes WithLength(std::initializer_list<std::uint8_t> head, const SmfBuilder::Bytes& data)
{
    SmfBuilder::Bytes bytes(head);
    auto length = SmfBuilder::VariableLength(static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

} // namespace

// Takes seven bits per byte, the lowest group first, and puts each higher group in front. All
// bytes but the last carry 0x80 to say that more follow: 480 is 3 * 128 + 96 and becomes 83 60.
// Zero still gives one byte, 00.
SmfBuilder::Bytes SmfBuilder::VariableLength(std::uint32_t value)
{
    Bytes bytes { static_cast<std::uint8_t>(value & 0x7F) };
    while (value >>= 7)
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    return bytes;
}

SmfBuilder::Track& SmfBuilder::Track::Add(std::uint64_t tick, Bytes bytes, bool channel)
{
    events.push_back({ tick, std::move(bytes), channel });
    return *this;
}

SmfBuilder::Track& SmfBuilder::Track::NoteOn(std::uint64_t tick, int note, int velocity, int channel)
{
    return Add(tick, { Status(0x90, channel), Data(note), Data(velocity) }, true);
}

SmfBuilder::Track& SmfBuilder::Track::NoteOff(std::uint64_t tick, int note, int velocity, int channel)
{
    return Add(tick, { Status(0x80, channel), Data(note), Data(velocity) }, true);
}

// The note-off is stored right behind its note-on. For back-to-back notes of one pitch, add the
// earlier note first, so that its note-off precedes the next note-on at the shared tick.
SmfBuilder::Track& SmfBuilder::Track::Note(std::uint64_t tick, std::uint64_t length, int note, int velocity, int channel)
{
    NoteOn(tick, note, velocity, channel);
    return NoteOff(tick + length, note, 64, channel);
}

SmfBuilder::Track& SmfBuilder::Track::Controller(std::uint64_t tick, int controller, int value, int channel)
{
    return Add(tick, { Status(0xB0, channel), Data(controller), Data(value) }, true);
}

SmfBuilder::Track& SmfBuilder::Track::ProgramChange(std::uint64_t tick, int program, int channel)
{
    return Add(tick, { Status(0xC0, channel), Data(program) }, true);
}

SmfBuilder::Track& SmfBuilder::Track::ChannelPressure(std::uint64_t tick, int pressure, int channel)
{
    return Add(tick, { Status(0xD0, channel), Data(pressure) }, true);
}

// The 14-bit value goes out with its low seven bits first: 8192, the centre, becomes 00 40.
SmfBuilder::Track& SmfBuilder::Track::PitchBend(std::uint64_t tick, int value14, int channel)
{
    return Add(tick, { Status(0xE0, channel), Data(value14), Data(value14 >> 7) }, true);
}

// Three bytes, highest first: 500000 is 07 A1 20, which is 120 quarter notes a minute. Bits above
// the 24th are lost.
SmfBuilder::Track& SmfBuilder::Track::Tempo(std::uint64_t tick, std::uint32_t tempo)
{
    return Meta(tick, 0x51, { static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo) });
}

SmfBuilder::Track& SmfBuilder::Track::TimeSignature(std::uint64_t tick, int numerator, int denominatorExponent, int clocks, int thirtySeconds)
{
    return Meta(tick, 0x58,
        { static_cast<std::uint8_t>(numerator), static_cast<std::uint8_t>(denominatorExponent), static_cast<std::uint8_t>(clocks),
            static_cast<std::uint8_t>(thirtySeconds) });
}

SmfBuilder::Track& SmfBuilder::Track::TrackName(std::uint64_t tick, const std::string& name)
{
    return Meta(tick, 0x03, Bytes(name.begin(), name.end()));
}

// An end-of-track event added by hand through here does not replace the automatic one; call
// WithoutEndOfTrack as well.
SmfBuilder::Track& SmfBuilder::Track::Meta(std::uint64_t tick, int type, const Bytes& data)
{
    return Add(tick, WithLength({ 0xFF, static_cast<std::uint8_t>(type) }, data), false);
}

SmfBuilder::Track& SmfBuilder::Track::SysEx(std::uint64_t tick, const Bytes& data) { return Add(tick, WithLength({ 0xF0 }, data), false); }

SmfBuilder::Track& SmfBuilder::Track::SysExEscape(std::uint64_t tick, const Bytes& data) { return Add(tick, WithLength({ 0xF7 }, data), false); }

SmfBuilder::Track& SmfBuilder::Track::Raw(std::uint64_t tick, const Bytes& bytes)
{
    // Raw bytes could be anything, so the builder never leaves out a status byte after them.
    return Add(tick, bytes, false);
}

SmfBuilder::Track& SmfBuilder::Track::WithoutEndOfTrack()
{
    endOfTrack = false;
    return *this;
}

SmfBuilder::Track& SmfBuilder::Track::TrailingBytes(const Bytes& bytes)
{
    trailing.insert(trailing.end(), bytes.begin(), bytes.end());
    return *this;
}

SmfBuilder::Bytes SmfBuilder::Track::Encode(bool runningStatus, bool zeroVelocityOffs) const
{
    std::vector<const Event*> ordered;
    for (const Event& event : events)
        ordered.push_back(&event);
    // Stability matters: an unstable sort could move a note-on ahead of the note-off that ends the
    // same key at that tick. Only pointers are sorted, so the stored events keep the order they
    // were added in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Event* a, const Event* b) { return a->tick < b->tick; });

    Bytes out;
    std::uint64_t previous = 0;
    std::uint8_t lastStatus = 0;
    for (const Event* event : ordered) {
        // The sort above keeps this difference from going below zero. The first event's delta
        // counts from tick 0.
        auto delta = VariableLength(static_cast<std::uint32_t>(event->tick - previous));
        out.insert(out.end(), delta.begin(), delta.end());
        previous = event->tick;
        Bytes bytes = event->bytes;
        // This rewrite must come before the running status check, so that a former 0x80 can share
        // the 0x90 of the note-on before it. The release velocity is lost: 83 3C 40 becomes 93 3C
        // 00.
        if (event->channel && zeroVelocityOffs && (bytes[0] & 0xF0) == 0x80) {
            bytes[0] = static_cast<std::uint8_t>(0x90 | (bytes[0] & 0x0F));
            bytes[2] = 0;
        }
        if (!event->channel) {
            lastStatus = 0; // meta and sysex events cancel running status
            out.insert(out.end(), bytes.begin(), bytes.end());
            continue;
        }
        // A lastStatus of 0 never matches, as a channel status has its top bit set. So the first
        // channel event of a track, and the first after a meta, SysEx or raw event, keeps its
        // status byte.
        bool skipStatus = runningStatus && bytes[0] == lastStatus;
        lastStatus = bytes[0];
        out.insert(out.end(), bytes.begin() + (skipStatus ? 1 : 0), bytes.end());
    }
    if (endOfTrack) {
        out.insert(out.end(), { 0x00, 0xFF, 0x2F, 0x00 });
    }
    out.insert(out.end(), trailing.begin(), trailing.end());
    return out;
}

SmfBuilder::SmfBuilder(int ticksPerQuarterNote, int format) : format(format), division(static_cast<std::uint16_t>(ticksPerQuarterNote)) {}

SmfBuilder::Track& SmfBuilder::AddTrack() { return tracks.emplace_back(); }

SmfBuilder& SmfBuilder::Division(std::uint16_t word)
{
    division = word;
    return *this;
}

SmfBuilder& SmfBuilder::RunningStatus(bool on)
{
    runningStatus = on;
    return *this;
}

SmfBuilder& SmfBuilder::NoteOffsAsZeroVelocity(bool on)
{
    zeroVelocityOffs = on;
    return *this;
}

SmfBuilder& SmfBuilder::ClaimedTrackCount(int count)
{
    claimedTracks = count;
    return *this;
}

SmfBuilder& SmfBuilder::ExtraChunk(const std::string& id, const Bytes& data)
{
    extraChunks.emplace_back(id, data);
    return *this;
}

SmfBuilder::Bytes SmfBuilder::Build() const
{
    Bytes header;
    AppendBigEndian(header, static_cast<std::uint32_t>(format), 2);
    AppendBigEndian(header, static_cast<std::uint32_t>(claimedTracks >= 0 ? claimedTracks : static_cast<int>(tracks.size())), 2);
    AppendBigEndian(header, division, 2);
    Bytes out;
    AppendChunk(out, "MThd", header);
    for (const Track& track : tracks)
        AppendChunk(out, "MTrk", track.Encode(runningStatus, zeroVelocityOffs));
    for (const auto& [id, data] : extraChunks)
        AppendChunk(out, id, data);
    return out;
}

void SmfBuilder::Write(const std::filesystem::path& path) const
{
    Bytes bytes = Build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open leaves the stream in a failed state and makes this write do nothing, so the
    // check below covers that case too.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("SmfBuilder: cannot write " + path.string());
}

SmfBuilder::Bytes MakeTwoTrackSong(int melodyNotes, int ticksPerQuarterNote, int ticksPerTile)
{
    SmfBuilder smf(ticksPerQuarterNote);
    SmfBuilder::Track& playback = smf.AddTrack();
    playback.TrackName(0, "Accompaniment").Tempo(0, 500000).TimeSignature(0, 4, 2);
    std::uint64_t tick = 0;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    struct MelodyNote {
        std::uint64_t tick;
        int length;
        int note;
    };
    std::vector<MelodyNote> melody;
    for (int i = 0; i < melodyNotes; ++i) {
        int note = 60 + static_cast<int>(next() % 24);
        int length = (i % 7 == 6) ? ticksPerTile * 2 : ticksPerTile;
        melody.push_back({ tick, length, note });
        // Two chords of two notes in every sixteen notes.
        if ((i % 16 == 3 || i % 16 == 11) && i + 1 < melodyNotes) {
            // The second chord note shares the tick and length of the first but uses up an index
            // of its own, so `melodyNotes` counts notes, not moments: 3 and 4 sound together and 5
            // comes next.
            melody.push_back({ tick, length, note + 4 });
            ++i;
        }
        // With tiles of 240 ticks these notes start at 0, 80 and 160. A double-length melody note
        // gets the same three, so its second half has no accompaniment.
        for (int k = 0; k < 3; ++k)
            playback.Note(tick + static_cast<std::uint64_t>(k * ticksPerTile / 3), static_cast<std::uint64_t>(ticksPerTile / 3),
                36 + static_cast<int>(next() % 36), 60 + static_cast<int>(next() % 60));
        tick += static_cast<std::uint64_t>(length);
    }
    SmfBuilder::Track& lead = smf.AddTrack();
    lead.TrackName(0, "Melody");
    for (const MelodyNote& note : melody)
        lead.Note(note.tick, static_cast<std::uint64_t>(note.length), note.note, 90);
    smf.RunningStatus();
    return smf.Build();
}

} // namespace Velto::Testing
