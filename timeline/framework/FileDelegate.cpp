#include "timeline/framework/FileDelegate.h"

namespace Ovo {

// By index, each handler run from a copy: a save may open another record, which registers
// another handler and may move the list.
void FileDelegate::OnApplicationPause(bool paused)
{
    for (std::size_t i = 0; i < onPause.size(); ++i)
        if (auto handler = onPause[i])
            handler(paused);
}

void FileDelegate::OnApplicationQuit()
{
    for (std::size_t i = 0; i < onQuit.size(); ++i)
        if (auto handler = onQuit[i])
            handler();
}

} // namespace Ovo
