/*
 * Parses a Standard MIDI File into one flat array of events and answers queries from it. The
 * constructors take over or copy the bytes and run the parse at once, so an object that exists has
 * passed every check. The parse walks the chunks and hands each track's range to a second routine,
 * which appends events and notes the index of each meta event. The queries rely on two results of
 * that order: track starts never decrease, and meta indexes rise strictly. Tempo changes and notes
 * are gathered track by track, then stably sorted by tick.
 */
#include "platform/midi/MidiFile.h"

#include "platform/midi/MidiError.h"

#include "platform/core/FileRead.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Velto::Platform::Midi {

namespace {

// The shortest events (a one-data-byte channel event under running status, one-byte delta) take
// two bytes, so a track never has more events than half its length. A third is a fair first guess.
constexpr std::size_t EVENT_BYTES_GUESS = 3;

// Each byte is widened to unsigned before its shift: as an int, a first byte of 0x80 or more would
// be shifted into the sign bit.
std::uint32_t ReadBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint16_t ReadBigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

[[noreturn]] void Fail(const std::string& what, std::size_t offset) { throw MidiError("MIDI file: " + what + " at byte " + std::to_string(offset)); }

// A variable-length quantity: at most four bytes, seven bits each, high bit meaning "more".
std::uint32_t ReadVariableLength(const std::uint8_t* data, std::uint32_t& p, std::uint32_t end)
{
    // Each byte pushes the earlier ones up by seven bits: 0x81 0x48 gives 1, then 1 * 128 + 72 =
    // 200. Four bytes make at most 28 bits, so the value cannot overflow. The caller's position
    // moves past the bytes read.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end)
            Fail("variable-length number runs past the end of its track", p);
        std::uint8_t byte = data[p++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return value;
    }
    Fail("variable-length number longer than four bytes", p);
}

int DataBytesOf(EventKind kind) { return kind == EventKind::ProgramChange || kind == EventKind::ChannelPressure ? 1 : 2; }

} // namespace

MidiFile::MidiFile(std::span<const std::uint8_t> source) : bytes(source.begin(), source.end()) { Parse(); }

MidiFile::MidiFile(std::vector<std::uint8_t>&& source) : bytes(std::move(source)) { Parse(); }

MidiFile MidiFile::Read(const std::filesystem::path& path)
{
    std::string reason;
    std::optional<std::vector<std::uint8_t>> content = ReadWholeFileBytes(path, &reason);
    if (!content)
        throw MidiError("MIDI file: cannot read " + path.string() + ": " + reason);
    return MidiFile(std::move(*content));
}

void MidiFile::Parse()
{
    // Offsets are 32-bit to keep events small; no song comes near 4 GiB.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        Fail("file larger than 4 GiB", 0);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const std::uint8_t* data = bytes.data();

    // 14 bytes are the chunk's name and length, four each, and the three 16-bit fields read below.
    if (size < 14 || !std::equal(data, data + 4, "MThd"))
        Fail("the first chunk is not \"MThd\"", 0);
    // A header longer than 6 bytes is accepted and its extra bytes are skipped, as the first track
    // is looked for at 8 + headerLength. The size check above keeps size - 8 from wrapping.
    std::uint32_t headerLength = ReadBigEndian32(data + 4);
    if (headerLength < 6 || headerLength > size - 8)
        Fail("header chunk of length " + std::to_string(headerLength), 4);
    format = ReadBigEndian16(data + 8);
    int trackCount = ReadBigEndian16(data + 10);
    division = ReadBigEndian16(data + 12);
    // Every time in the file is ticks divided by this; without it no time can be computed.
    if (TicksPerQuarterNote() == 0)
        Fail("division of 0 ticks per quarter note", 12);

    events.reserve(size / EVENT_BYTES_GUESS);
    trackStarts.reserve(static_cast<std::size_t>(trackCount) + 1);
    std::uint32_t p = 8 + headerLength;
    for (int track = 0; track < trackCount; ++track) {
        // The position never passes the size, so this subtraction cannot wrap, whereas p + 8 could
        // overflow in a file close to the limit.
        if (size - p < 8)
            Fail("track " + std::to_string(track) + " missing", p);
        if (!std::equal(data + p, data + p + 4, "MTrk"))
            Fail("track chunk " + std::to_string(track) + " is not \"MTrk\"", p);
        std::uint32_t length = ReadBigEndian32(data + p + 4);
        p += 8;
        if (length > size - p)
            Fail("track chunk " + std::to_string(track) + " runs past the end of the file", p - 4);
        trackStarts.push_back(static_cast<std::uint32_t>(events.size()));
        ParseTrack(p, p + length, track);
        // The chunk's length moves the position on, not the place where ParseTrack stopped, since
        // a track may end before its chunk does.
        p += length;
    }
    // The closing entry gives the last track an end like the others: tracks of 3 and 5 events
    // leave 0, 3, 8. TrackCount subtracts this entry again.
    trackStarts.push_back(static_cast<std::uint32_t>(events.size()));
}

void MidiFile::ParseTrack(std::uint32_t p, std::uint32_t end, int track)
{
    const std::uint8_t* data = bytes.data();
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0; // 0: none in effect
    while (p < end) {
        tick += ReadVariableLength(data, p, end);
        if (p >= end)
            Fail("event without status in track " + std::to_string(track), p);
        std::uint8_t status = data[p];
        if (status & 0x80) {
            ++p;
        } else if (runningStatus) {
            // The byte just seen is already the first data byte, so the position stays on it.
            // After 90 3C 64, the bytes 00 40 64 are a delta of 0 and another note-on, for note 64
            // at velocity 100.
            status = runningStatus;
        } else {
            Fail("data byte without a status in track " + std::to_string(track), p);
        }

        MidiEvent event;
        event.tick = tick;
        if (status < 0xF0) {
            // The high nibble picks the kind through the enum's order: 0x93 gives 9 - 8 = 1,
            // NoteOn, on channel 3.
            event.kind = static_cast<EventKind>((status >> 4) - 8);
            event.channel = status & 0x0F;
            int dataBytes = DataBytesOf(event.kind);
            if (end - p < static_cast<std::uint32_t>(dataBytes))
                Fail("channel event cut off in track " + std::to_string(track), p);
            event.data1 = data[p];
            event.data2 = dataBytes == 2 ? data[p + 1] : 0;
            if ((event.data1 | event.data2) & 0x80)
                Fail("channel event data byte above 127 in track " + std::to_string(track), p);
            p += static_cast<std::uint32_t>(dataBytes);
            // A note-on at velocity 0 is how most files end a note.
            if (event.kind == EventKind::NoteOn && event.data2 == 0)
                event.kind = EventKind::NoteOff;
            // The status byte is kept as read, not the kind changed above: after a note-on at
            // velocity 0, the next event under running status can be a real note-on.
            runningStatus = status;
            events.push_back(event);
            continue;
        }

        // Meta and system-exclusive events carry a length, and cancel running status.
        runningStatus = 0;
        if (status == 0xFF) {
            if (p >= end)
                Fail("meta event cut off in track " + std::to_string(track), p);
            event.kind = EventKind::Meta;
            event.data1 = data[p++];
        } else if (status == 0xF0 || status == 0xF7) {
            event.kind = status == 0xF0 ? EventKind::SysEx : EventKind::SysExEscape;
        } else {
            Fail("status byte " + std::to_string(status) + " is not allowed in a file", p - 1);
        }
        std::uint32_t length = ReadVariableLength(data, p, end);
        if (length > end - p)
            Fail("event data runs past the end of track " + std::to_string(track), p);
        event.dataOffset = p;
        event.dataLength = length;
        p += length;
        if (event.kind == EventKind::Meta) {
            // TempoValue reads three bytes without a check of its own and depends on this refusal.
            if ((event.IsMeta(MetaType::Tempo) && length < 3) || (event.IsMeta(MetaType::TimeSignature) && length < 4))
                Fail("tempo or time signature too short in track " + std::to_string(track), event.dataOffset);
            // The index is taken before the push, so it is that of the event about to be added.
            metaEvents.push_back(static_cast<std::uint32_t>(events.size()));
            events.push_back(event);
            if (event.IsMeta(MetaType::EndOfTrack))
                return; // whatever follows inside the chunk is not part of the track
            continue;
        }
        events.push_back(event);
    }
}

std::span<const MidiEvent> MidiFile::TrackEvents(int track) const
{
    if (track < 0 || track >= TrackCount())
        return {};
    return std::span<const MidiEvent>(events).subspan(trackStarts[track], trackStarts[track + 1] - trackStarts[track]);
}

std::span<const std::uint8_t> MidiFile::Data(const MidiEvent& event) const
{
    // Channel events keep offset and length at 0 and so give an empty span.
    return std::span<const std::uint8_t>(bytes).subspan(event.dataOffset, event.dataLength);
}

std::vector<MetaEventRef> MidiFile::MetaEvents(MetaType type) const
{
    std::vector<MetaEventRef> found;
    int track = 0;
    for (std::uint32_t index : metaEvents) {
        const MidiEvent& event = events[index];
        if (!event.IsMeta(type))
            continue;
        // Meta indexes rise, so the track only moves forward. A loop is needed to step over tracks
        // without events: with starts 0, 3, 3, 8, index 4 passes tracks 0 and 1 and stops at track
        // 2. The closing entry lies above every index and ends the walk.
        while (index >= trackStarts[track + 1])
            ++track;
        found.push_back({ track, &event, Data(event) });
    }
    return found;
}

MetaEventRef MidiFile::FirstMetaEvent(MetaType type) const
{
    for (std::uint32_t index : metaEvents) {
        if (events[index].IsMeta(type)) {
            // The first start above the index belongs to the following track, so one less is the
            // event's own. With starts 0, 3, 3, 8, index 3 finds the 8 at position 3 and gives
            // track 2, not the empty track 1.
            auto track = std::upper_bound(trackStarts.begin(), trackStarts.end(), index) - trackStarts.begin() - 1;
            return { static_cast<int>(track), &events[index], Data(events[index]) };
        }
    }
    return {};
}

std::uint32_t TempoValue(const MetaEventRef& tempo)
{
    const auto& d = tempo.data; // at least three bytes: the reader refuses shorter tempo events
    // The bytes 07 A1 20 give 500000, which is 120 quarter notes a minute.
    return (std::uint32_t(d[0]) << 16) | (std::uint32_t(d[1]) << 8) | d[2];
}

TempoMap MidiFile::GetTempoMap() const
{
    std::vector<TempoChange> changes;
    for (const MetaEventRef& tempo : MetaEvents(MetaType::Tempo))
        changes.push_back({ tempo.event->tick, TempoValue(tempo) });
    // Format 1 keeps tempos in track 0, but nothing forbids them elsewhere; at one tick the later
    // track's change wins, as it is read last.
    std::stable_sort(changes.begin(), changes.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return TempoMap(TicksPerQuarterNote(), std::move(changes));
}

std::vector<MidiNote> MidiFile::Notes() const
{
    std::vector<MidiNote> notes;
    // Open note-ons per channel and note number, first in first out: indexes into `notes`.
    std::vector<std::vector<std::uint32_t>> open(16 * 128);
    // The head of each queue: closing a note moves the head on and erases nothing, so each
    // note-off takes constant time.
    std::vector<std::size_t> firstOpen(16 * 128);
    std::vector<bool> closed;
    for (int track = 0; track < TrackCount(); ++track) {
        // Queues start empty for each track, so a note-off cannot close a note of another track.
        for (auto& queue : open)
            queue.clear();
        std::fill(firstOpen.begin(), firstOpen.end(), 0);
        for (const MidiEvent& event : TrackEvents(track)) {
            if (event.kind != EventKind::NoteOn && event.kind != EventKind::NoteOff)
                continue;
            // One slot for each channel and note: channel 9, note 36 is 9 * 128 + 36 = 1188, and
            // the highest is 2047.
            std::size_t key = event.channel * 128u + event.data1;
            if (event.kind == EventKind::NoteOn) {
                // Two note-ons of one key at ticks 0 and 10, with note-offs at 20 and 30, become
                // notes 0 to 20 and 10 to 30. The end tick pushed here is a placeholder until a
                // note-off replaces it.
                open[key].push_back(static_cast<std::uint32_t>(notes.size()));
                notes.push_back({ event.tick, event.tick, track, event.channel, event.data1, event.data2 });
                closed.push_back(false);
            } else if (firstOpen[key] < open[key].size()) {
                std::uint32_t index = open[key][firstOpen[key]++];
                notes[index].endTick = event.tick;
                closed[index] = true;
            }
        }
    }
    // Drop the notes never closed, keeping the others in note-on order, then order by start.
    std::size_t kept = 0;
    // The write position never overtakes the read position, so the notes can be compacted in
    // place.
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (closed[i])
            notes[kept++] = notes[i];
    notes.resize(kept);
    // The sort must be stable: notes equal in start and track keep their note-on order only
    // through it.
    std::stable_sort(notes.begin(), notes.end(),
        [](const MidiNote& a, const MidiNote& b) { return a.startTick != b.startTick ? a.startTick < b.startTick : a.track < b.track; });
    return notes;
}

} // namespace Velto::Platform::Midi
