#pragma once
// Progress of one long tile while it is held. Each long note object makes one when it is set up
// and keeps it for as long as it shows that tile; nothing stores it.

namespace Velto::Pellora {

struct LongNotePlayedData {
    float timeStampBeginTouch { 0 };
    float timeStartPlayFirstNote { 0 };
    float timeStampOfFirstNote { 0 };
    int noteDataPlayedIndex { -1 };
    bool touchRelease { false };
    bool isScored { false };
};

} // namespace Velto::Pellora
