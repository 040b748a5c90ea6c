/*
 * Answers questions of appearance for the timeline game: which colour and shape belong to a grade,
 * which sprite a name stands for, and how strongly two colours contrast. Configured grade colours
 * take precedence over the constants. The functions keep no state of their own.
 */
#include "timeline/game/TimelineLook.h"

#include "platform/engine/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Grades.h"

#include <cmath>

namespace Ovo::TimelineLook {

using namespace Velto::Platform;

namespace {

float Linear(float channel) { return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); }

float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

} // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. White on black
// gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
float ContrastRatio(Color a, Color b)
{
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool ReducedMotion(const Engine& engine) { return engine.GetAccessibility().reducedMotion; }

// A grade beyond the configured list falls through to the constants, and an unknown one ends as
// GRADE_MISS.
Color GradeColor(int grade)
{
    if (const GameConfig* config = GameConfig::instance()) {
        const auto& colours = config->noteEffect.colorEvaluate;
        if (grade == Ovo::Grade::MISS)
            return config->noteEffect.missingColor;
        if (grade >= 0 && static_cast<std::size_t>(grade) < colours.size())
            return colours[static_cast<std::size_t>(grade)];
    }
    switch (grade) {
    case Ovo::Grade::PERFECT: return GRADE_PERFECT;
    case Ovo::Grade::GOOD: return GRADE_GOOD;
    case Ovo::Grade::EARLY: return GRADE_EARLY;
    default: return GRADE_MISS;
    }
}

const char* GradeShape(int grade)
{
    switch (grade) {
    case Ovo::Grade::PERFECT: return "shape:ring";
    case Ovo::Grade::GOOD: return "shape:diamond";
    default: return "shape:square";
    }
}

std::shared_ptr<Sprite> LoadSprite(Engine& engine, const std::string& name)
{
    SpriteLibrary& library = SpriteLibrary::Of(engine);
    if (name == "shape:disc")
        return library.SoftDisc(96);
    if (name == "shape:square" || name == "shape:diamond")
        return library.RoundedRect(96, 96, name == "shape:diamond" ? 30 : 12);
    // A corner radius of 48 is half the side of 96, which rounds the square into a circle.
    if (name == "shape:ring")
        return library.RoundedRect(96, 96, 48);
    return name.empty() ? nullptr : library.Load(name);
}

} // namespace Ovo::TimelineLook
