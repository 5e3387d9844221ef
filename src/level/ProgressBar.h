#pragma once
// The tap-to-fill bar of the interaction panel that completes a task when full.
#include "level/ActObject.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace Skraal {

class ProgressBar : public platform::Behaviour {
  public:
    // Handed over by the level play controller each time it opens an interaction.
    platform::Ref<platform::GameObject> chainObject;
    platform::Ref<platform::GameObject> targetObject;
    bool useAnimation = false;
    platform::Ref<ActObject> actObject;
};

}  // namespace Skraal
