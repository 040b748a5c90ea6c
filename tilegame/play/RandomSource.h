#pragma once
// The draws the tile run makes (columns, the start tile's column, the diamond chance). The run
// controller owns one; tests hand it a scripted source so a run places the same tiles every
// time.

#include <cstdint>
#include <random>

namespace Velto::Pellora {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number in [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A number in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

// Uniform draws from a Mersenne twister, seeded from the system's entropy unless told.
class UniformRandomSource final : public RandomSource {
public:
    UniformRandomSource() : engine(std::random_device {}()) {}
    explicit UniformRandomSource(std::uint32_t seed) : engine(seed) {}

    int Range(int minInclusive, int maxExclusive) override
    {
        if (maxExclusive <= minInclusive)
            return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
    }
    float Range(float minInclusive, float maxInclusive) override
    {
        if (maxInclusive <= minInclusive)
            return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine);
    }

private:
    std::mt19937 engine;
};

} // namespace Velto::Pellora
