#pragma once
// A UI control a player can use (button, slider, toggle, dropdown).
#include "platform/Behaviour.h"

namespace platform {

class Selectable : public Behaviour {
  public:
    bool interactable = true;
    // Usable now: enabled on an active object, interactable, and no canvas group above forbids it.
    bool isInteractable() const;
};

}  // namespace platform
