#pragma once
// The Learn mode: a song taught on a MIDI keyboard, the computer keyboard or the on-screen
// piano. Opens on a song of the catalog, on a MIDI file of the player's, or on the list of the
// catalog's songs to choose from; shows the falling notes over the piano with the practice
// controls (the way, tempo 25-150 %, hands, the other hand played or silent, the metronome,
// note names, the accompaniment's volume, the split between the hands, a loop), and after each
// attempt the results with the song's accuracy chart. The scene "Learn", built in code; Escape
// or Back steps back (results, song, list) and finally runs `leave`.
//
//     OpenLearn(engine, { .file = "song.mid" }, { .leave = [] { ... } });

#include <filesystem>
#include <functional>
#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Learn {

inline constexpr const char* LEARN_SCENE = "Learn";

struct LearnRequest {
    std::filesystem::path file; // a MIDI file of the player's
    int track { -1 };           // its track to learn (counted from 0); -1: all of it
    std::string catalogStoreId; // else a catalog song by its store id; both empty: the list
};

struct LearnHooks {
    // Loads whatever comes after the mode (it runs once; the scene goes with the next load).
    std::function<void()> leave;
};

// Registers the scene "Learn" for the request (to load as the first scene).
void RegisterLearn(Platform::Engine& engine, LearnRequest request, LearnHooks hooks);
// Registers it and loads it at the end of the frame.
void OpenLearn(Platform::Engine& engine, LearnRequest request, LearnHooks hooks);

// Preference keys of the player's practice choices, kept between runs.
inline constexpr const char* PREF_LEARN_MODE = "learn.mode";
inline constexpr const char* PREF_LEARN_TEMPO = "learn.tempoPercent";
inline constexpr const char* PREF_LEARN_HANDS = "learn.hands";
inline constexpr const char* PREF_LEARN_OTHER_HAND = "learn.otherHand";
inline constexpr const char* PREF_LEARN_METRONOME = "learn.metronome";
inline constexpr const char* PREF_LEARN_NAMES = "learn.noteNames";
inline constexpr const char* PREF_LEARN_ACCOMPANIMENT = "learn.accompanimentPercent";

} // namespace Velto::Learn
