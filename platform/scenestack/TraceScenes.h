#pragma once
// What the UI trace names as shown: the scene stack's screen and pop-ups while the stack is
// on, else the engine scene's name. The stack stays, switched off, while the hub or the
// timeline game shows, and its last screen is not what the player sees then.

#include "platform/ui/UiTrace.h"

namespace Velto::Platform {

class Engine;

UiTrace::Scenes TraceScenes(Engine& engine);

} // namespace Velto::Platform
