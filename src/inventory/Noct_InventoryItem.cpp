/*
 * Remembers the pose the item woke up in, keeps a point ahead of the main camera current, and
 * moves the item between the two on request. Examine and RestorePos act once per call, so an item
 * that has to follow a moving view needs Examine called again. AddItem hands a description of the
 * item to the inventory and leaves this object where it is.
 */
#include "inventory/Noct_InventoryItem.h"

#include "inventory/Noct_InventoryManager.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

void Noct_InventoryItem::awake() {
    startPos = transform().position();
    startRot = transform().rotation();
}

void Noct_InventoryItem::start() {
    player = world().find("Player");
}

void Noct_InventoryItem::update() {
    // With no player or no main camera, endPos keeps its last value.
    if (!player) return;
    if (platform::Camera* view = platform::Camera::main())
        endPos = view->transform().position() + view->transform().forward() * Distance;
}

// Gives no result back: a missing inventory or a full one looks the same to the caller as success.
void Noct_InventoryItem::AddItem() {
    if (auto* inventory = world().findObjectOfType<Noct_InventoryManager>())
        inventory->AddItem(itemName, itemInfo, itemIcon, itemType, AmmosQuantity, HealthValue, TargetObject,
                           WeaponTarget);
}

// Sets the position only, so a rotation gained during examination stays until RestorePos puts both
// back.
void Noct_InventoryItem::Examine() {
    transform().setPosition(endPos);
}

void Noct_InventoryItem::RestorePos() {
    transform().setPosition(startPos);
    transform().setRotation(startRot);
}

SKRAAL_CLASS(Noct_InventoryItem) {
    c.base<platform::Behaviour>();
    c.field("itemName", &Noct_InventoryItem::itemName);
    c.field("itemInfo", &Noct_InventoryItem::itemInfo);
    c.field("itemType", &Noct_InventoryItem::itemType);
    c.field("itemIcon", &Noct_InventoryItem::itemIcon);
    c.field("ObjectKnown", &Noct_InventoryItem::ObjectKnown);
    c.field("Distance", &Noct_InventoryItem::Distance);
    c.field("startPos", &Noct_InventoryItem::startPos);
    c.field("startRot", &Noct_InventoryItem::startRot);
    c.field("endPos", &Noct_InventoryItem::endPos);
    c.field("AmmosQuantity", &Noct_InventoryItem::AmmosQuantity);
    c.field("WeaponTarget", &Noct_InventoryItem::WeaponTarget);
    c.field("HealthValue", &Noct_InventoryItem::HealthValue);
    c.field("TargetObject", &Noct_InventoryItem::TargetObject);
    c.field("player", &Noct_InventoryItem::player);
    c.method("AddItem", &Noct_InventoryItem::AddItem);
    c.method("Examine", &Noct_InventoryItem::Examine);
    c.method("RestorePos", &Noct_InventoryItem::RestorePos);
}
