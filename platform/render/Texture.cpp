#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <atomic>
#include <string>

namespace Velto::Platform {

namespace {

SurfacePtr ToArgb(SurfacePtr source)
{
    if (!source || source->format->format == SDL_PIXELFORMAT_ARGB8888)
        return source;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted)
        Log::Error(std::string("Cannot convert a picture to RGBA: ") + SDL_GetError());
    return converted;
}

std::atomic<std::uint64_t> nextSerial { 1 };

} // namespace

Texture::Texture(SurfacePtr source, Remake remake) : surface(ToArgb(std::move(source))), remake(std::move(remake)), serial(nextSerial++)
{
    if (surface) {
        width = surface->w;
        height = surface->h;
    }
}

Texture::~Texture() { ReleaseDeviceCopy(); }

void Texture::ReleaseDeviceCopy()
{
    // When the token has expired the device already freed this texture with itself.
    if (deviceCopy && !deviceCopyToken.expired())
        SDL_DestroyTexture(deviceCopy);
    deviceCopy = nullptr;
    deviceCopyToken.reset();
}

SDL_Texture* Texture::On(SDL_Renderer* device, const DeviceToken& token)
{
    if (deviceCopy && deviceCopyToken.lock() == token)
        return deviceCopy;
    ReleaseDeviceCopy();
    if (!device || failedOn.lock() == token || width == 0)
        return nullptr;
    if (!surface && remake)
        surface = ToArgb(remake());
    if (!surface)
        return nullptr;
    deviceCopy = SDL_CreateTextureFromSurface(device, surface.get());
    if (!deviceCopy) {
        Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
        failedOn = token;
        return nullptr;
    }
    SDL_SetTextureBlendMode(deviceCopy, SDL_BLENDMODE_BLEND);
    // Smooth scaling on a graphics card; the software renderer's smooth path costs several
    // times the plain one, and it only serves tests and machines without a card.
    SDL_RendererInfo info {};
    const bool software = SDL_GetRendererInfo(device, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetTextureScaleMode(deviceCopy, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    deviceCopyToken = token;
    if (remake)
        surface.reset();
    return deviceCopy;
}

} // namespace Velto::Platform
