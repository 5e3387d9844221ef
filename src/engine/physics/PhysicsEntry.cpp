/*
 * Checks what a physics component's entry needs; on a failure it logs through platform::refuse and
 * leaves the caller to stop on null or false.
 */
#include "engine/physics/PhysicsEntry.h"

#include <string>

#include "engine/runtime/EntryRefusal.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace skraal::engine {

platform::Physics* physicsFor(const platform::Component& component, std::string_view entry) {
    platform::Physics* physics = component.world().services().physics;
    if (!physics)
        platform::refuse(component.world().log(), entry, component.gameObject().path(), "no physics service");
    return physics;
}

bool radiusAccepted(const platform::Component& component, std::string_view entry, float radius) {
    // Written so that NaN fails as well: 0 and 2.5 pass, -1 and NaN are refused.
    if (radius >= 0) return true;
    platform::refuse(component.world().log(), entry, component.gameObject().path(),
                     "radius " + std::to_string(radius) + " is not a size");
    return false;
}

}  // namespace skraal::engine
