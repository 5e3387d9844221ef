#pragma once
// Fades the UI group on its object in or out at a fixed rate, in game time; the chosen direction stays
// set, so the group keeps being pushed toward its end.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {
class CanvasGroup;
}

class Noct_UIFade : public platform::Behaviour {
  public:
    platform::Ref<platform::CanvasGroup> Canvas_Group;
    bool TextIn = false;
    bool TextOut = false;

    void FadeIn();
    void FadeOut();

    void awake() override;
    void update() override;
};
