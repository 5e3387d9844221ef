#include "level/DropBehaviour.h"

#include "platform/GameObject.h"
#include "platform/Reflection.h"

namespace Skraal {

void DropBehaviour::Do(DoSomeMagic action) {
    magic = std::move(action);
}

void DropBehaviour::btnDropPressed() {
    for (auto& item : pickedItemList->PickupItems)
        if (item) item->setActive(false);
    if (magic) magic();
    gameObject().setActive(false);
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::DropBehaviour, "DropBehaviour") {
    c.base<platform::Behaviour>();
    c.field("pickedItemList", &Skraal::DropBehaviour::pickedItemList);
    c.method("btnDropPressed", &Skraal::DropBehaviour::btnDropPressed);
}
