/*
 * Gives the mode and the hand choice as fixed lowercase words; a value outside the enumerators
 * falls past its switch and reads as "wait" or "both".
 */
#include "learn/model/PracticeSettings.h"

namespace Velto::Learn {

const char* ModeName(PracticeMode mode)
{
    switch (mode) {
    case PracticeMode::WaitForMe: return "wait";
    case PracticeMode::PlayAlong: return "play-along";
    case PracticeMode::Listen: return "listen";
    }
    return "wait";
}

const char* HandsName(HandChoice hands)
{
    switch (hands) {
    case HandChoice::Both: return "both";
    case HandChoice::Left: return "left";
    case HandChoice::Right: return "right";
    }
    return "both";
}

} // namespace Velto::Learn
