/*
 * Hides the linked object when a collider tagged as the player enters, and shows it again when
 * this behaviour is disabled.
 */
#include "level/SafePlayer.h"

#include "platform/Reflection.h"
#include "platform/physics/Collider.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

void SafePlayer::onTriggerEnter(platform::Collider& other) {
    if (other.compareTag(kPlayerTag) && ChalainPart) ChalainPart->setActive(false);
}

void SafePlayer::onDisable() {
    if (ChalainPart) ChalainPart->setActive(true);
}

SKRAAL_CLASS(SafePlayer) {
    c.base<platform::Behaviour>();
    c.field("ChalainPart", &SafePlayer::ChalainPart);
}
