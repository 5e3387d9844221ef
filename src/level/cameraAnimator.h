#pragma once
// The level intro's camera: when the intro ends it hands the level back to the player by bringing back
// the gameplay objects and switching itself off.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class cameraAnimator : public platform::Behaviour {
  public:
    // Kept for the level designer; the intro end does not use them.
    bool island_1 = false;
    bool island_2 = false;
    std::vector<platform::Ref<platform::GameObject>> gamePlayeObj;

    // Called by the animation event at the end of the intro.
    void OnAnimationComplete();
};
