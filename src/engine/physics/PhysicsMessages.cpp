#include "engine/physics/PhysicsMessages.h"

#include <exception>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

template <class Call>
void PhysicsMessages::toObject(platform::GameObject& object, const Call& call) {
    if (!object.activeInHierarchy()) return;
    // By index: a receiver may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<platform::Behaviour*>(object.components()[i].get());
        // Enabled but no longer live means it is being torn down.
        if (!b || (b->enabled() && !b->isActiveAndEnabled())) continue;
        try {
            call(*b);
        } catch (const std::exception& e) {
            object.world().log().error("physics report to \"" + object.name() + "\" failed: " + e.what(), b);
        }
    }
}

template <class Call>
void PhysicsMessages::toColliderOwners(platform::Collider& self, const Call& call) {
    platform::GameObject& own = self.gameObject();
    toObject(own, call);
    if (platform::Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        toObject(body->gameObject(), call);
}

void PhysicsMessages::trigger(TriggerPhase phase, platform::Collider& self, platform::Collider& other) {
    toColliderOwners(self, [&](platform::Behaviour& b) {
        switch (phase) {
            case TriggerPhase::Enter:
                b.onTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                b.onTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                b.onTriggerExit(other);
                break;
        }
    });
}

void PhysicsMessages::collision(platform::Collider& self, const platform::Collision& collision) {
    toColliderOwners(self, [&](platform::Behaviour& b) { b.onCollisionEnter(collision); });
}

void PhysicsMessages::controllerHit(platform::GameObject& mover, const platform::ControllerColliderHit& hit) {
    toObject(mover, [&](platform::Behaviour& b) { b.onControllerColliderHit(hit); });
}

}  // namespace skraal::engine
