/*
 * Registers the prompt text with reflection under the name ItemName.
 */
#include "inventory/Noct_InteractObject.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_InteractObject) {
    c.base<platform::Behaviour>();
    c.field("ItemName", &Noct_InteractObject::ItemName);
}
