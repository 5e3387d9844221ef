/*
 * Sorts trigger hits by tag: rain and checkpoint volumes change only this component's own state,
 * while failure and finish go out through EventRelay with this behaviour as sender.
 */
#include "level/VahicalManager.h"

#include "core/EventRelay.h"
#include "platform/Reflection.h"
#include "platform/physics/Collider.h"

void VahicalManager::awake() {
    _rig = getComponent<platform::Rigidbody>();
}

// Each volume is disabled once used where crossing it twice would undo or repeat its effect.
void VahicalManager::onTriggerEnter(platform::Collider& other) {
    if (other.compareTag("Rain")) {
        // Flips the current state, so zones work in turn: with rain off, the first zone starts it
        // and the next stops it.
        if (rainFX) rainFX->setActive(!rainFX->activeSelf());
        other.setEnabled(false);
    }
    if (other.compareTag("tagGameOver")) EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this);
    // Stays enabled, so driving back through an earlier checkpoint makes that one current again.
    if (other.compareTag("tgCheckPoint")) checkPoint = &other.gameObject();
    if (other.compareTag("tgComplete")) {
        // Done before the event is raised, so its handlers find the body already kinematic.
        if (_rig) _rig->setIsKinematic(true);
        other.setEnabled(false);
        EventRelay::eventRelay(EventRelay::GameState::LevelComplete, *this);
    }
}

void VahicalManager::setPosition(platform::Transform* _trans) {
    if (!_trans) return;
    transform().setPositionAndRotation(_trans->position(), _trans->rotation());
}

void VahicalManager::setKinametic(bool _is) {
    if (_rig) _rig->setIsKinematic(_is);
}

SKRAAL_CLASS(VahicalManager) {
    c.base<platform::Behaviour>();
    c.field("rainFX", &VahicalManager::rainFX);
    c.field("leafFX", &VahicalManager::leafFX);
    c.field("checkPoint", &VahicalManager::checkPoint);
    c.method("setPosition", &VahicalManager::setPosition);
    c.method("setKinametic", &VahicalManager::setKinametic);
}
