#pragma once
// The drop button: delivers the carried task item by running the completion the interaction raycaster
// offered last, after hiding the carried-item visuals.
#include <functional>

#include "level/PickedItemList.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace Skraal {

class DropBehaviour : public platform::Behaviour {
  public:
    using DoSomeMagic = std::function<void()>;

    // Set at run time; replaced by every new offer.
    DoSomeMagic magic;
    platform::Ref<PickedItemList> pickedItemList;

    void Do(DoSomeMagic action);
    void btnDropPressed();

  private:
    // A button placed without its carried-item list still delivers; the gap is said once.
    bool missingListSaid_ = false;
};

}  // namespace Skraal
