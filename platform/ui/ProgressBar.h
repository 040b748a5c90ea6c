#pragma once
// A progress bar: a value 0..1 shown as the fill amount of its fill image (filled from the
// left unless the image says otherwise). Used for download and preparation progress and the
// achievements' progress. Lives with its object; the fill image is usually a child.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Velto::Platform {

class Image;

class ProgressBar final : public Component {
public:
    void SetFill(Image* image);
    Image* Fill() const { return fill.Get(); }

    // Values outside 0..1 are clamped; a value that is not a number counts as 0.
    void SetValue(float value);
    float Value() const { return value; }
    // Moves the value there over the duration, replacing any earlier animation of it.
    Tween AnimateTo(float value, float duration);

    const char* TypeName() const override { return "ProgressBar"; }

private:
    void Show();

    Handle<Image> fill;
    float value { 0 };
    Tween animation;
};

} // namespace Velto::Platform
