/*
 * Do stores a completion and btnDropPressed later runs it, between hiding the carried-item icons
 * and switching the button's own object off. A press with no completion stored still hides the
 * icons and the button.
 */
#include "level/DropBehaviour.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace Skraal {

void DropBehaviour::Do(DoSomeMagic action) {
    magic = std::move(action);
}

void DropBehaviour::btnDropPressed() {
    if (pickedItemList) {
        for (auto& item : pickedItemList->PickupItems)
            if (item) item->setActive(false);
    } else if (!missingListSaid_) {
        missingListSaid_ = true;
        world().log().warning(gameObject().name() + " has no pickedItemList: no carried-item icons to hide",
                              this);
    }
    if (magic) magic();
    // Last, so the button ends up hidden even if the completion switched it on.
    gameObject().setActive(false);
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::DropBehaviour, "DropBehaviour") {
    c.base<platform::Behaviour>();
    c.field("pickedItemList", &Skraal::DropBehaviour::pickedItemList);
    c.method("btnDropPressed", &Skraal::DropBehaviour::btnDropPressed);
}
