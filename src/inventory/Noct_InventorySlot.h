#pragma once
// One slot button of the inventory. It holds a copy of an item's data, never the picked object, which is
// destroyed when picked up.
#include <string>

#include "inventory/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Sprite;
}
class Noct_InventoryManager;

class Noct_InventorySlot : public platform::Behaviour {
  public:
    std::string itemName;
    std::string itemInfo;
    ItemType itemType = ItemType::NONE;
    // Shown while the slot is empty.
    platform::Sprite* defaultIcon = nullptr;
    int AmmosQuantity = 0;
    platform::Ref<platform::GameObject> WeaponTarget;
    float HealthValue = 0;
    platform::Ref<platform::GameObject> TargetObject;
    bool Empty = true;
    // The inventory above the slot, found at start.
    platform::Ref<Noct_InventoryManager> inventoryManager;

    // Copies an item's data into the slot; type NONE empties it.
    void UpdateSlot(const std::string& name, const std::string& info, platform::Sprite* icon, ItemType type,
                    int ammos, float health, platform::GameObject* door, platform::GameObject* weapon);
    void ResetSlot();
    // The picture the slot shows now.
    platform::Sprite* icon() const;

    // The slot was tapped / let go.
    void CheckSlot();
    void Deselected();

    void start() override;

  private:
    Noct_InventoryManager* manager();
};
