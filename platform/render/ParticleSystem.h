#pragma once
// A small particle effect: while playing it emits particles from around its object's
// position; each flies with a speed and direction drawn at random within the settings, falls
// with gravity, grows or shrinks and fades from startColor to endColor over its lifetime.
// Play and Stop switch the emission (particles in flight finish their lives); Show and Hide
// switch the drawing, and a hidden system still runs. maxParticles caps the particles alive.
//
// Particles live in one array that grows only when maxParticles grows, so a running effect
// does not allocate. Positions are in world space: moving the emitter leaves a trail.
//
// With reduced motion chosen (Accessibility) a system emits nothing and shows nothing; it
// goes on being played and stopped as before, so the game's code need not ask.

#include "platform/core/Math.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velto::Platform {

class ParticleSystem final : public Renderable {
public:
    std::shared_ptr<Sprite> sprite; // none: a soft white disc
    bool playOnStart { true };      // starts emitting on its first frame
    float emissionRate { 10 };      // particles per second while playing
    float lifetime { 1 };           // seconds
    float lifetimeVariation { 0 };  // up to this much shorter, at random
    float startSpeed { 1 };         // world units per second
    float speedVariation { 0 };     // up to this much faster or slower
    float direction { 90 };         // degrees, 0 along +x, 90 up
    float spread { 360 };           // the full angle of the emission cone, degrees
    float emitRadius { 0 };         // particles start within this distance of the object
    Vec2 gravity;                   // world units per second squared
    float startSize { 0.2f };       // world units
    float endSize { 0.2f };
    Color startColor { Color::White() };
    Color endColor { 1, 1, 1, 0 }; // the default fades out

    void Play();
    void Stop(); // particles in flight live on; Clear() too to end them
    bool IsPlaying() const { return playing; }
    void Show() { visible = true; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }
    // Emits up to count particles now, playing or not (within the limit).
    void Emit(int count);
    void Clear() { alive = 0; }

    // Lowering the limit drops the youngest surplus particles at once.
    void SetMaxParticles(int limit);
    int MaxParticles() const { return maxParticles; }
    int ParticleCount() const { return alive; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Draw(RenderContext& context) override;
    const char* TypeName() const override { return "ParticleSystem"; }

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age { 0 };
        float lifetime { 1 };
    };
    bool Calmed() const;
    float Random01();
    void Spawn();

    std::vector<Particle> particles; // size() is the capacity; the first `alive` are in flight
    int alive { 0 };
    int maxParticles { 100 };
    float emitDebt { 0 }; // fractional particles owed by the emission rate
    bool playing { false };
    bool visible { true };
    std::uint32_t randomState { 0x9E3779B9u };
};

} // namespace Velto::Platform
