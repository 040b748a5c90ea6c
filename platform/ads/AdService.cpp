/*
 * Finds the advertising service among the services registered with the engine.
 */
#include "platform/ads/AdService.h"

#include "platform/engine/Engine.h"

namespace Velto::Platform {

AdService* AdService::Of(const Engine& engine) { return engine.GetService<AdService>(); }

} // namespace Velto::Platform
