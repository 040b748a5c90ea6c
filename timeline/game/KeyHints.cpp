#include "timeline/game/KeyHints.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/render/Label.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineKeys.h"

#include <algorithm>
#include <cctype>

using namespace Velto::Platform;

namespace Ovo {

float KeyHints::Visibility(double songSeconds) { return static_cast<float>(std::clamp(1 - (songSeconds - HOLD_SECONDS) / FADE_SECONDS, 0.0, 1.0)); }

void KeyHints::Start()
{
    // The keys are read as TimelineKeys reads them, once per scene: the settings screen that
    // changes them is another scene.
    const std::string keys = TimelineSettings::Keys(GetEngine().Prefs(), letters.size());
    for (std::size_t lane = 0; lane < letters.size() && lane < keys.size(); ++lane)
        letters[lane]->text = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(keys[lane]))));
}

void KeyHints::Update()
{
    const Timeline* timeline = Timeline::instance();
    const float shown = timeline && timeline->IsPlaying() ? Visibility(timeline->SongTime()) : 0;
    for (Label* letter : letters)
        letter->color.a = shown;
    if (caption)
        caption->color.a = shown;
}

} // namespace Ovo
