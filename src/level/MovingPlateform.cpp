/*
 * Carries a rider by parenting: when a collider on an object named "Body" enters, the top of its
 * hierarchy becomes a child of the platform, and its exit returns the platform's children to no
 * parent.
 */
#include "level/MovingPlateform.h"

#include <vector>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace {
constexpr const char* kRiderName = "Body";

// Climbs to the topmost transform, so the whole rig is moved under the platform, not just the
// collider's object.
platform::Transform& rootOf(platform::Transform& t) {
    platform::Transform* root = &t;
    while (root->parent()) root = root->parent();
    return *root;
}
}  // namespace

void MovingPlateform::onTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() != kRiderName) return;
    rootOf(other.transform()).setParent(&transform());
}

void MovingPlateform::onTriggerExit(platform::Collider& other) {
    if (other.gameObject().name() != kRiderName) return;
    world().log().info("detached");
    // Copied first: detaching changes the list of children.
    const std::vector<platform::Transform*> riders = transform().children();
    for (platform::Transform* rider : riders) rider->setParent(nullptr);
}

SKRAAL_CLASS(MovingPlateform) {
    c.base<platform::Behaviour>();
}
