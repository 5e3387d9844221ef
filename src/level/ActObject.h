#pragma once
// A task object of the boat repair, bound to its shared act record. Its start step applies the record
// (material, collider, whether a finished fuel object stays in play); completion swaps in the finished
// material; reset copies the pristine record back.
#include <vector>

#include "level/ActProperty.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_InventoryItem;
namespace platform {
class Collider;
}

namespace Skraal {

class ActObject : public platform::Behaviour {
  public:
    ActProperty* property = nullptr;
    // The pristine record copied back on reset; may be empty.
    ActProperty* defaultProperty = nullptr;
    // Enabled when the object lands on a receiver; may be empty.
    platform::Ref<Noct_InventoryItem> inventoryItem;
    // Switched on (with its object) when this object is disabled; may be empty.
    platform::Ref<platform::Collider> targetBoxCollider;
    // Switched on when this object is disabled.
    std::vector<platform::Ref<platform::GameObject>> targetObj;

    void start() override;
    void onDisable() override;
    // Landing on a receiver ("reciever" tag) holds the object there and lets the player take its item.
    void onTriggerEnter(platform::Collider& other) override;

    void changeMaterial();
    void disableCollider();
    // Copies the pristine record into the live one, except its prompt text; nothing without a default.
    void resetToDefault();

  private:
    void applyMaterial(platform::Material* material);
};

}  // namespace Skraal
