#include "inventory/Noct_InventoryManager.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_InventoryManager) {
    c.base<platform::Behaviour>();
}
