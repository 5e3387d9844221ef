#pragma once
// A task object of the boat repair, bound to its shared act record.
#include "level/ActProperty.h"
#include "platform/Behaviour.h"

namespace Skraal {

class ActObject : public platform::Behaviour {
  public:
    ActProperty* property = nullptr;
    // The pristine record copied back on reset; may be empty.
    ActProperty* defaultProperty = nullptr;

    // Copies the pristine record into the live one, except its prompt text; nothing without a default.
    void resetToDefault();
};

}  // namespace Skraal
