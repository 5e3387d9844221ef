#pragma once
// A trigger volume that switches further things on five seconds after something enters it (or after a
// UI or animation hook calls activeNextObject). Every entry starts its own wait.
#include "level/ActObject.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_InventoryItem;
namespace platform {
class Collider;
}

namespace Skraal {

class ScriptController : public platform::Behaviour {
  public:
    // All optional. A scene names the object of `collider` and `script`; its first one is enabled.
    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::Behaviour> script;
    platform::Ref<platform::GameObject> toActiveObject;
    platform::Ref<Noct_InventoryItem> inventoryItem;
    // Made pickable when it is the fan.
    platform::Ref<ActObject> actObj;

    void onTriggerEnter(platform::Collider& other) override;
    void activeNextObject();
    platform::Routine activeScript();
};

}  // namespace Skraal
