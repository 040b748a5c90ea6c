#pragma once
// A strip of progress marks at the top of the game screen: the stars of the first pass or the
// crowns after it. Lit marks glow; the strip fades in when a mark is won and out again when
// the crowns take over. Part of the game screen, living with it.

#include "platform/engine/Component.h"

#include <vector>

namespace Velto::Platform {
class Label;
}

namespace Velto::Pellora {

class RecordView final : public Platform::Component {
public:
    // The marks, left to right; children of the strip, made with it.
    std::vector<Platform::Label*> items;

    // Lights the first `count` marks and hides the others.
    void ShowRecord(int count);
    void FadeIn(float seconds, int count);
    void FadeOut(float seconds);
    void HideImmediately();

    float Alpha() const { return alpha; }
    int LitCount() const { return lit; }

    void Update() override;
    const char* TypeName() const override { return "RecordView"; }

private:
    void ApplyAlpha();

    float alpha { 0 };
    float fadeTarget { 0 };
    float fadeSpeed { 0 }; // alpha per second; 0 while still
    int lit { 0 };
};

} // namespace Velto::Pellora
