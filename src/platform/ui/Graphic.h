#pragma once
// A visible UI element (text, image): a colour, drawn while enabled on an active object.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    // Takes pointer presses (blocks the controls behind it).
    bool raycastTarget = true;
};

}  // namespace platform
