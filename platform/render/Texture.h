#pragma once
// Pixels to draw: an RGBA picture, and its copy on the drawing device, made the first time it is
// drawn. Sprites and rendered text share this. A texture may outlive the device it was drawn on
// (a sprite cached by game code, a window resize that makes a new device): the device copy is
// then simply made again, and never freed twice. A picture that can be made again (a drawn
// shape, a line of text) is not kept beside its device copy: it is remade when a new device
// needs it, so the game holds its pixels once.

#include "platform/render/SdlPtr.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Velto::Platform {

// Whoever owns an SDL_Renderer hands its textures this token; it dies just before the
// renderer does, which tells every Texture that its device copy is already gone.
using DeviceToken = std::shared_ptr<int>;

class Texture {
public:
    // Makes the same picture again; it must give the same size every time.
    using Remake = std::function<SurfacePtr()>;

    // Takes the surface and converts it to ARGB8888, the format SDL's software blitters are
    // fastest with; a null surface makes an empty texture. With `remake`, the surface is let go
    // once it is on a device.
    explicit Texture(SurfacePtr surface, Remake remake = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Unique to this picture for the life of the process (a new texture at a freed one's address
    // gets a new number), so a frame's drawing can be compared with the last one's.
    std::uint64_t Serial() const { return serial; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The picture in memory; null once a remakable texture is on a device.
    SDL_Surface* Surface() const { return surface.get(); }

    // The copy of these pixels on the device, made now if there is none yet; null on failure.
    SDL_Texture* On(SDL_Renderer* device, const DeviceToken& token);

private:
    void ReleaseDeviceCopy();

    SurfacePtr surface;
    Remake remake;
    std::uint64_t serial;
    int width { 0 };
    int height { 0 };
    SDL_Texture* deviceCopy { nullptr };
    std::weak_ptr<int> deviceCopyToken; // expired once the device that holds deviceCopy is gone
    std::weak_ptr<int> failedOn;        // the device that refused this picture, so it is not retried every frame
};

} // namespace Velto::Platform
