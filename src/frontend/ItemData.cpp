/*
 * Registers the item's fields by name; the class is plain data that InventorySystem reads.
 */
#include "frontend/ItemData.h"

#include "platform/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

SKRAAL_CLASS(ItemData) {
    c.base<platform::Asset>();
    c.field("itemName", &ItemData::itemName);
    c.field("itemPrice", &ItemData::itemPrice);
    // InventorySystem shows at most the first three values.
    c.field("sliderValue", &ItemData::sliderValue);
    c.field("isLock", &ItemData::isLock);
    c.field("detail", &ItemData::detail);
    // Compared with the completed level count; an equal count already unlocks the item.
    c.field("unlockConditionNumber", &ItemData::unlockConditionNumber);
    c.field("isCamera", &ItemData::isCamera);
    c.field("VehicalSkin", &ItemData::VehicalSkin);
    c.field("_bodyMat", &ItemData::_bodyMat);
}
