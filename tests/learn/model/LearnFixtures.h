#pragma once
// Songs and keys for the practice tests: small files built in memory, the MIDI input queue fed
// the bytes a keyboard sends, and a stepped clock at a fixed frame rate.

#include "learn/model/PracticeSession.h"
#include "platform/midi/MidiFile.h"
#include "platform/midiin/MidiInputQueue.h"
#include "tests/support/SmfBuilder.h"

#include <cstdint>
#include <vector>

namespace Velto::Testing {

// 480 ticks a quarter note at 120 a minute: a beat is half a second.
inline constexpr int TPQ = 480;
inline constexpr double BEAT = 0.5;

struct TimedNote {
    double beat;
    int pitch;
    double beats { 1 };
    int track { 1 };
};

// A format-1 file: a tempo track, then one track per hand used (track 1 and, when any note asks
// for it, track 2).
inline Learn::LearnSong SongOf(const std::vector<TimedNote>& notes, Learn::LearnSongOptions options = {})
{
    SmfBuilder smf(TPQ);
    smf.AddTrack().Tempo(0, 500000).TimeSignature(0, 4, 2);
    int tracks = 1;
    for (const TimedNote& note : notes)
        tracks = std::max(tracks, note.track);
    for (int track = 1; track <= tracks; ++track) {
        SmfBuilder::Track& out = smf.AddTrack();
        for (const TimedNote& note : notes)
            if (note.track == track)
                out.Note(static_cast<std::uint64_t>(note.beat * TPQ), static_cast<std::uint64_t>(note.beats * TPQ), note.pitch);
    }
    return Learn::MakeLearnSong(Platform::Midi::MidiFile(smf.Build()), options);
}

// A keyboard on the queue its device's callback pushes into, drained as the engine drains it.
class Keyboard {
public:
    void Down(int pitch, int velocity = 100)
    {
        queue.Push(std::vector<std::uint8_t> { 0x90, static_cast<std::uint8_t>(pitch), static_cast<std::uint8_t>(velocity) });
    }
    void Up(int pitch) { queue.Push(std::vector<std::uint8_t> { 0x80, static_cast<std::uint8_t>(pitch), 64 }); }
    void Deliver(Learn::PracticeSession& session)
    {
        queue.Drain(events);
        session.Feed(events);
    }

private:
    Platform::MidiInputQueue queue;
    std::vector<Platform::MidiNoteEvent> events;
};

// What a stretch of frames sounded, with the song's time at each sound.
struct Heard {
    double songTime;
    double realTime;
    Learn::SoundEvent sound;
};

inline constexpr double FRAME = 1.0 / 60;

// Steps the session frame by frame for `seconds` of real time, keeping what it sounded.
inline void Step(Learn::PracticeSession& session, double seconds, std::vector<Heard>* heard = nullptr, double* clock = nullptr)
{
    double local = 0;
    double& real = clock ? *clock : local;
    for (double end = real + seconds; real < end - 1e-9; real += FRAME) {
        session.Advance(FRAME);
        if (heard)
            for (const Learn::SoundEvent& sound : session.Sounds())
                heard->push_back({ session.Now(), real + FRAME, sound });
    }
}

} // namespace Velto::Testing
