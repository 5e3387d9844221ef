/*
 * Registers the behaviour and its item list under an unqualified name.
 */
#include "level/PickedItemList.h"

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(Skraal::PickedItemList, "PickedItemList") {
    c.base<platform::Behaviour>();
    c.field("PickupItems", &Skraal::PickedItemList::PickupItems);
}
