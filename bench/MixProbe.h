#pragma once
// Finding a sound's attack in the captured mix, for the latency benchmarks.

#include "platform/audio/MixCapture.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Velto::Bench {

// The first frame at or after `from` whose sample is audible, or -1 when none within `span`.
inline std::int64_t FirstAudibleFrame(const Platform::MixCapture& capture, std::int64_t from, std::int64_t span)
{
    std::vector<std::int16_t> samples = capture.Recorded(from, span);
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(static_cast<int>(samples[i])) > 64)
            return from + static_cast<std::int64_t>(i) / capture.Channels();
    return -1;
}

} // namespace Velto::Bench
