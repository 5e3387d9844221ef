/*
 * Keeps the player's safeArea flag in step with their position. Enter and stay events both test
 * the position against the box, so the flag changes while the player is still touching the volume;
 * exit clears it without a test.
 */
#include "level/SafeAreaVolume.h"

#include <cmath>

#include "platform/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "player/FirstPersonController.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

void SafeAreaVolume::onTriggerEnter(platform::Collider& other) {
    follow(other, true);
}

void SafeAreaVolume::onTriggerStay(platform::Collider& other) {
    follow(other, true);
}

void SafeAreaVolume::onTriggerExit(platform::Collider& other) {
    follow(other, false);
}

// The body touches the volume before the player is in: only their position counts.
void SafeAreaVolume::follow(platform::Collider& other, bool touching) {
    if (!other.compareTag(kPlayerTag)) return;
    auto* movement = other.gameObject().getComponent<FirstPersonController>();
    if (!movement) return;
    movement->safeArea = touching && contains(other.transform().position());
}

bool SafeAreaVolume::contains(platform::Vector3 point) const {
    const auto* box = getComponent<platform::BoxCollider>();
    if (!box) return false;
    // In the volume's own space a rotated box can be tested axis by axis. With size 4 the half is
    // 2: an offset of 2 from the centre is inside, 2.1 is outside.
    const platform::Vector3 local = transform().inverseTransformPoint(point) - box->center();
    const platform::Vector3 half = box->size() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

SKRAAL_CLASS(SafeAreaVolume) {
    c.base<platform::Behaviour>();
}
