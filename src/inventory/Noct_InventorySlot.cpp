/*
 * Keeps one slot's copy of an item and reports selection to the inventory above it. UpdateSlot
 * writes the data, the Empty flag and the picture together so they agree, and ResetSlot is the
 * same call with nothing in it. CheckSlot and Deselected write straight into the inventory's
 * selection fields, reaching it through manager, which looks it up when first needed and then
 * keeps it.
 */
#include "inventory/Noct_InventorySlot.h"

#include "inventory/Noct_InventoryManager.h"
#include "platform/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void Noct_InventorySlot::start() {
    manager();
}

void Noct_InventorySlot::UpdateSlot(const std::string& name, const std::string& info, platform::Sprite* icon,
                                    ItemType type, int ammos, float health, platform::GameObject* door,
                                    platform::GameObject* weapon) {
    itemName = name;
    itemInfo = info;
    itemType = type;
    AmmosQuantity = ammos;
    HealthValue = health;
    TargetObject = door;
    WeaponTarget = weapon;
    // Derived from the type alone: a name or icon passed with type NONE still leaves the slot
    // empty and showing defaultIcon.
    Empty = type == ItemType::NONE;
    if (auto* picture = getComponent<platform::Image>()) picture->sprite = Empty ? defaultIcon : icon;
}

void Noct_InventorySlot::ResetSlot() {
    UpdateSlot({}, {}, nullptr, ItemType::NONE, 0, 0, nullptr, nullptr);
}

// The icon is kept nowhere but in the picture, so moving an item reads it from here, before the
// source slot is reset. An empty slot gives defaultIcon.
platform::Sprite* Noct_InventorySlot::icon() const {
    auto* picture = getComponent<platform::Image>();
    return picture ? picture->sprite : nullptr;
}

Noct_InventoryManager* Noct_InventorySlot::manager() {
    // A slot of a panel that was never open has not started yet.
    if (!inventoryManager) inventoryManager = getComponentInParent<Noct_InventoryManager>();
    return inventoryManager.get();
}

void Noct_InventorySlot::CheckSlot() {
    Noct_InventoryManager* inventory = manager();
    if (!inventory) return;
    inventory->emptySlot = Empty;
    inventory->selectedSlot = &gameObject();
    // A copy made at the moment of the tap; a later change of the slot's type reaches the
    // inventory with the next tap.
    inventory->selectedSlotType = itemType;
}

// Clears the selection whichever slot is selected at the time, and leaves selectedSlotType as it
// was.
void Noct_InventorySlot::Deselected() {
    Noct_InventoryManager* inventory = manager();
    if (!inventory) return;
    inventory->emptySlot = Empty;
    inventory->selectedSlot = nullptr;
}

SKRAAL_CLASS(Noct_InventorySlot) {
    c.base<platform::Behaviour>();
    c.field("itemName", &Noct_InventorySlot::itemName);
    c.field("itemInfo", &Noct_InventorySlot::itemInfo);
    c.field("itemType", &Noct_InventorySlot::itemType);
    c.field("defaultIcon", &Noct_InventorySlot::defaultIcon);
    c.field("AmmosQuantity", &Noct_InventorySlot::AmmosQuantity);
    c.field("WeaponTarget", &Noct_InventorySlot::WeaponTarget);
    c.field("HealthValue", &Noct_InventorySlot::HealthValue);
    c.field("TargetObject", &Noct_InventorySlot::TargetObject);
    c.field("Empty", &Noct_InventorySlot::Empty);
    c.field("inventoryManager", &Noct_InventorySlot::inventoryManager);
    c.method("ResetSlot", &Noct_InventorySlot::ResetSlot);
    c.method("CheckSlot", &Noct_InventorySlot::CheckSlot);
    c.method("Deselected", &Noct_InventorySlot::Deselected);
}
