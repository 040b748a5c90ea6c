#pragma once
// How the player chose to practise a song: the way, the tempo, the hands and what the game does
// meanwhile. Plain values, kept by the Learn scene and handed to the practice session.

#include <cstdint>

namespace Velto::Learn {

enum class PracticeMode : std::uint8_t {
    WaitForMe, // the song stops at each note or chord until its keys are down
    PlayAlong, // the song keeps time; each note is graded by pitch and timing
    Listen,    // the song plays itself and lights the keys
};

enum class HandChoice : std::uint8_t { Both, Left, Right };
enum class OtherHand : std::uint8_t { Played, Silent }; // the hand the player leaves out

struct PracticeSettings {
    static constexpr int MIN_TEMPO_PERCENT = 25;
    static constexpr int MAX_TEMPO_PERCENT = 150;
    static constexpr int FULL_TEMPO_PERCENT = 100;

    PracticeMode mode { PracticeMode::WaitForMe };
    int tempoPercent { FULL_TEMPO_PERCENT };
    HandChoice hands { HandChoice::Both };
    OtherHand otherHand { OtherHand::Played };
    bool metronome { false };
    int countInBeats { 4 };             // before the song (or the loop) starts; 0: none
    double calibrationSeconds { 0 };    // the player's tap latency, late positive: taken off each press
    float accompanimentVolume { 0.6f }; // the notes the game plays, against the player's own at 1
};

const char* ModeName(PracticeMode mode); // "wait", "play-along", "listen": the history file's words
const char* HandsName(HandChoice hands); // "both", "left", "right"

} // namespace Velto::Learn
