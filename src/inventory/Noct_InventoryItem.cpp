#include "inventory/Noct_InventoryItem.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_InventoryItem) {
    c.base<platform::Behaviour>();
}
