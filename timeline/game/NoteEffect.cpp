#include "timeline/game/NoteEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
#include "platform/tween/Tweening.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Grades.h"
#include "timeline/game/TimelineLook.h"

#include <algorithm>

using namespace Velto::Platform;

Image* NoteEffect::_Render() { return GetGameObject().GetComponent<Image>(); }
Animator* NoteEffect::_Animator() { return GetGameObject().GetComponent<Animator>(); }

void NoteEffect::Awake()
{
    // The "Fade" animation: the picture swells while its alpha tween runs, then the effect
    // goes back to its pool.
    const Handle<NoteEffect> self(this);
    _Animator()->AddTrigger("Fade", [self]() -> Routine {
        if (NoteEffect* effect = self.Get())
            Tweening::Scale(effect->GetGameObject(), 1.35f, FADE_SECONDS).SetFrom(0.8f);
        co_await WaitForSeconds { FADE_SECONDS };
        if (NoteEffect* effect = self.Get())
            effect->Dispose();
    });
}

void NoteEffect::Show(Vec3 position, int grade)
{
    namespace Look = Ovo::TimelineLook;
    Image* picture = _Render();
    // Each grade in its own colour and shape, so a colour-blind player tells them apart too.
    picture->color = Look::GradeColor(grade);
    const GameConfig* config = GameConfig::instance();
    if (config && !config->noteEffect.evaluate.empty()) {
        const auto& pictures = config->noteEffect.evaluate;
        const int index = std::clamp(grade, 0, static_cast<int>(pictures.size()) - 1);
        picture->sprite = Look::LoadSprite(GetEngine(), pictures[static_cast<std::size_t>(index)]);
    } else {
        picture->sprite = Look::LoadSprite(GetEngine(), Look::GradeShape(grade));
    }
    GetTransform().SetPosition(position);
    _Animator()->SetTrigger("Fade");
    Tweening::Fade(*picture, 0, FADE_SECONDS);
}

void NoteEffect::Dispose() { GetGameObject().SetActive(false); }
