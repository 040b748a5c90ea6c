/*
 * Turns a fraction into whole visible segments by switching their objects on and off, and counts
 * them back from those objects' own active flags.
 */
#include "tilegame/screens/menus/LoadingImagesBar.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

void LoadingImagesBar::SetProgress(float progress)
{
    currentProgress = std::clamp(progress, 0.0f, 1.0f);
    // Rounds down: with 5 segments, 0.5 gives 2.5 and shows 2. An empty list gives 0.
    const int shown = static_cast<int>(std::floor(currentProgress * static_cast<float>(listImages.size())));
    for (int i = 0; i < static_cast<int>(listImages.size()); ++i)
        if (Platform::Image* segment = listImages[static_cast<std::size_t>(i)].Get())
            segment->GetGameObject().SetActive(i < shown);
}

int LoadingImagesBar::ShownSegments() const
{
    return static_cast<int>(std::count_if(listImages.begin(), listImages.end(), [](const auto& segment) {
        const Platform::Image* image = segment.Get();
        return image && image->GetGameObject().ActiveSelf();
    }));
}

} // namespace Velto::Pellora
