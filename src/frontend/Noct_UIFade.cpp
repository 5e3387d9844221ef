/*
 * Keeps a direction in two flags and lets update move the canvas group's alpha by it. FadeIn and
 * FadeOut only set the flags, so a reversal continues from the current alpha without a jump.
 */
#include "frontend/Noct_UIFade.h"

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"

namespace {
// Alpha per second: a full fade takes 2/3 s.
constexpr float kRate = 1.5f;
}  // namespace

void Noct_UIFade::awake() {
    Canvas_Group = getComponent<platform::CanvasGroup>();
}

void Noct_UIFade::FadeIn() {
    TextIn = true;
    TextOut = false;
}

void Noct_UIFade::FadeOut() {
    TextIn = false;
    TextOut = true;
}

void Noct_UIFade::update() {
    if (!Canvas_Group) return;
    // A 0.02 s frame gives a step of 0.03. No limit is applied here before the value goes to
    // setAlpha.
    const float step = world().time().deltaTime() * kRate;
    if (TextIn) Canvas_Group->setAlpha(Canvas_Group->alpha() + step);
    if (TextOut) Canvas_Group->setAlpha(Canvas_Group->alpha() - step);
}

SKRAAL_CLASS(Noct_UIFade) {
    c.base<platform::Behaviour>();
    c.field("TextIn", &Noct_UIFade::TextIn);
    c.field("TextOut", &Noct_UIFade::TextOut);
    c.method("FadeIn", &Noct_UIFade::FadeIn);
    c.method("FadeOut", &Noct_UIFade::FadeOut);
}
