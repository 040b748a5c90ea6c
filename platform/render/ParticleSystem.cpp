#include "platform/render/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velto::Platform {

void ParticleSystem::Awake()
{
    // Seeded from the object, so each effect differs and a replayed test draws the same.
    randomState ^= (Id().index * 0x85EBCA6Bu) | 1u;
    particles.resize(static_cast<std::size_t>(maxParticles));
    if (!sprite)
        sprite = SpriteLibrary::Of(GetEngine()).SoftDisc();
}

void ParticleSystem::Start()
{
    // Not in Awake: the settings are made after AddComponent, which is when Awake runs.
    if (playOnStart)
        Play();
}

void ParticleSystem::Play()
{
    if (!playing)
        emitDebt = 0;
    playing = true;
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::SetMaxParticles(int limit)
{
    maxParticles = std::max(limit, 0);
    if (particles.size() < static_cast<std::size_t>(maxParticles))
        particles.resize(static_cast<std::size_t>(maxParticles));
    alive = std::min(alive, maxParticles);
}

float ParticleSystem::Random01()
{
    // xorshift32: cheap, and enough for sparkles.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return (randomState >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn()
{
    if (alive >= maxParticles)
        return;
    Particle& p = particles[static_cast<std::size_t>(alive++)];
    const float radians = (direction + (Random01() - 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
    const float speed = startSpeed + (Random01() * 2 - 1) * speedVariation;
    const float offsetAngle = Random01() * 2 * std::numbers::pi_v<float>;
    const float offset = emitRadius * std::sqrt(Random01());
    p.position = GetTransform().Position().XY() + Vec2 { std::cos(offsetAngle), std::sin(offsetAngle) } * offset;
    p.velocity = Vec2 { std::cos(radians), std::sin(radians) } * speed;
    p.age = 0;
    p.lifetime = std::max(0.001f, lifetime - Random01() * lifetimeVariation);
}

bool ParticleSystem::Calmed() const { return GetEngine().GetAccessibility().reducedMotion; }

void ParticleSystem::Emit(int count)
{
    if (Calmed())
        return;
    for (int i = 0; i < count && alive < maxParticles; ++i)
        Spawn();
}

void ParticleSystem::Update()
{
    if (Calmed()) {
        // Those in flight go at once too, so a change of the choice shows on the next frame.
        alive = 0;
        emitDebt = 0;
        return;
    }
    const float dt = GetEngine().GetTime().deltaTime;
    // Age and move; a dead particle takes the place of the last one alive.
    for (int i = 0; i < alive;) {
        Particle& p = particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles[static_cast<std::size_t>(--alive)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing && emissionRate > 0) {
        emitDebt += emissionRate * dt;
        const int due = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(due);
        Emit(due);
        // At the limit, owed particles are forgotten rather than all bursting out later.
        if (alive >= maxParticles)
            emitDebt = 0;
    }
    if (alive > 0 || (playing && emissionRate > 0))
        GetEngine().KeepAwake(); // one still frame must not put the host to rest mid-burst
}

void ParticleSystem::Draw(RenderContext& context)
{
    if (!visible || !sprite)
        return;
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[static_cast<std::size_t>(i)];
        const float t = p.age / p.lifetime;
        const float size = Lerp(startSize, endSize, t);
        const Color color { Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t) };
        context.DrawSprite(*sprite, PlaceRect(p.position, { size, size }, { 0.5f, 0.5f }), color);
    }
}

} // namespace Velto::Platform
