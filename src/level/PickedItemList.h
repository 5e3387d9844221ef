#pragma once
// The on-screen visuals of the carried task item.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace Skraal {

class PickedItemList : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> PickupItems;
};

}  // namespace Skraal
