/*
 * Goes through its list once, in awake, skipping empty entries and switching the other objects on.
 */
#include "inventory/Noct_ActiveOnStart.h"

#include "platform/Reflection.h"

void Noct_ActiveOnStart::awake() {
    for (const auto& object : ToActiveObjects)
        if (object) object->setActive(true);
}

SKRAAL_CLASS(Noct_ActiveOnStart) {
    c.base<platform::Behaviour>();
    c.field("ToActiveObjects", &Noct_ActiveOnStart::ToActiveObjects);
}
