/*
 * Passes trigger, collision and controller-hit reports to the behaviours on a collider's own
 * object and on its body's object. Receivers are looked up by instance id and made on first use.
 * forget only queues an id, and dropForgotten erases it, so dropForgotten must not run while a
 * report still uses a Receivers reference.
 */
#include "engine/physics/PhysicsMessages.h"

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

PhysicsMessages::Receivers& PhysicsMessages::of(const platform::Collider& collider) {
    // Adding other colliders does not move an entry of an unordered_map; only its erasure ends the
    // reference.
    return byCollider_[collider.instanceId()];
}

void PhysicsMessages::forget(const platform::Collider& collider) {
    forgotten_.push_back(collider.instanceId());
}

void PhysicsMessages::dropForgotten() {
    // An id queued twice, or one without an entry, erases nothing further.
    for (platform::InstanceId id : forgotten_) byCollider_.erase(id);
    forgotten_.clear();
}

template <class Arg>
void PhysicsMessages::toColliderOwners(platform::Collider& self, Receivers& receivers,
                                       ReportReceivers::Report<Arg> report, Arg& arg) {
    platform::GameObject& own = self.gameObject();
    receivers.own.deliver(own, report, arg);
    // The body is looked up after the first delivery, so a change made by a receiver counts. A
    // body on the collider's own object is skipped, or its behaviours would hear the report twice.
    if (platform::Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        receivers.body.deliver(body->gameObject(), report, arg);
}

void PhysicsMessages::trigger(TriggerPhase phase, platform::Collider& self, Receivers& receivers,
                              platform::Collider& other) {
    switch (phase) {
        case TriggerPhase::Enter:
            return toColliderOwners(self, receivers, &platform::Behaviour::onTriggerEnter, other);
        case TriggerPhase::Stay:
            return toColliderOwners(self, receivers, &platform::Behaviour::onTriggerStay, other);
        case TriggerPhase::Exit:
            return toColliderOwners(self, receivers, &platform::Behaviour::onTriggerExit, other);
    }
}

// Tells one side only; the other collider needs its own call.
void PhysicsMessages::collision(platform::Collider& self, const platform::Collision& collision) {
    toColliderOwners(self, of(self), &platform::Behaviour::onCollisionEnter, collision);
}

void PhysicsMessages::controllerHits(platform::CharacterController& controller,
                                     const std::vector<platform::ControllerColliderHit>& hits) {
    // The controller's own receivers, as for its trigger reports: they stay valid while a receiver
    // disables it (the entry goes at the next step's dropForgotten) or moves it again.
    ReportReceivers& own = of(controller).own;
    for (const platform::ControllerColliderHit& hit : hits)
        own.deliver(controller.gameObject(), &platform::Behaviour::onControllerColliderHit, hit);
}

}  // namespace skraal::engine
