#pragma once
// An item in the world that the inventory can take up: what it is, what the inventory keeps of it, and
// where it floats while the player examines it.
#include <string>

#include "inventory/ItemType.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {
class Sprite;
}

class Noct_InventoryItem : public platform::Behaviour {
  public:
    std::string itemName;
    std::string itemInfo;
    ItemType itemType = ItemType::NONE;
    platform::Sprite* itemIcon = nullptr;
    // The name shows at once; otherwise it is revealed after a while of examining.
    bool ObjectKnown = false;
    // How far before the camera the item floats while examined.
    float Distance = 0;
    // The world pose when first activated.
    platform::Vector3 startPos{};
    platform::Quaternion startRot{};
    // Before the main camera at Distance, followed every frame.
    platform::Vector3 endPos{};
    int AmmosQuantity = 0;
    // The weapon in the player's hands this item stands for (weapons, ammunition).
    platform::Ref<platform::GameObject> WeaponTarget;
    // Health given by a medikit or food (food below 0 hurts).
    float HealthValue = 0;
    // The door a key opens.
    platform::Ref<platform::GameObject> TargetObject;
    // The object named "Player", found at start.
    platform::Ref<platform::GameObject> player;

    // Hands the item's data to the level's inventory.
    void AddItem();
    void Examine();
    void RestorePos();

    void awake() override;
    void start() override;
    void update() override;
};
