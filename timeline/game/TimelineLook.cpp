/*
 * Turns palette colours, grades and configured picture names into what the scene draws. GradeColor
 * asks the configuration first and falls back to the built-in colours; GradeShape answers with
 * names that LoadSprite draws in code. Nothing is kept here between calls.
 */
#include "timeline/game/TimelineLook.h"

#include "platform/engine/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Widgets.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Grades.h"

namespace Ovo::TimelineLook {

using namespace Velto::Platform;

Ui::ButtonStyle ButtonStyle(Color face, Vec2 size, float fontSize)
{
    Ui::ButtonStyle style;
    style.size = size;
    style.color = face;
    style.textColor = PALETTE.buttonText;
    style.fontSize = fontSize;
    style.cornerRadius = Theme::RADIUS_BUTTON;
    return style;
}

bool ReducedMotion(const Engine& engine) { return engine.GetAccessibility().reducedMotion; }

Color GradeColor(int grade)
{
    if (const GameConfig* config = GameConfig::instance()) {
        const auto& colours = config->noteEffect.colorEvaluate;
        // Tested before the list, so a miss takes its own colour whatever number it has.
        if (grade == Ovo::Grade::MISS)
            return config->noteEffect.missingColor;
        // A grade past the list's end falls through to the switch: with two colours, grade 2 fails
        // 2 < 2.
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
    // A corner radius of 48 is half the side of 96, so the corners meet in a circle.
    if (name == "shape:ring")
        return library.RoundedRect(96, 96, 48);
    return name.empty() ? nullptr : library.Load(name);
}

} // namespace Ovo::TimelineLook
