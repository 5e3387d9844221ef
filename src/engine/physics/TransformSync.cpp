#include "engine/physics/TransformSync.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPhysics.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

void TransformSync::toSimulation() {
    bodiesToSimulation();
    collidersToSimulation();
}

void TransformSync::bodiesToSimulation() {
    for (auto& b : bodies_) {
        const platform::Transform& t = b->rigidbody->transform();
        if (t.version() == b->seenVersion) continue;
        b->seenVersion = t.version();
        const btTransform pose = b->simulatedPose(bodyPose(*b->rigidbody));
        btRigidBody& body = *b->body;
        body.setWorldTransform(pose);
        // A kinematic body travels to its new pose during the step; a dynamic one is placed there.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(pose);
            body.updateInertiaTensor();
            body.activate(true);
        }
        world_.updateSingleAabb(&body);
    }
}

void TransformSync::collidersToSimulation() {
    // By index: a collider whose shape cannot be rebuilt leaves the list.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderSlot& s = *colliders_[i];
        const platform::Transform& t = s.collider->transform();
        const bool moved = t.version() != s.seenVersion;
        if (!moved && s.collider->gameObject().layer() == s.layer) continue;
        if (t.parent() != s.seenParent) {
            physics_.rehome(s);
            continue;
        }
        if (t.lossyScale() != s.builtScale || s.collider->gameObject().layer() != s.layer) {
            physics_.rebuildCollider(*s.collider);
            continue;
        }
        s.seenVersion = t.version();
        if (s.object) {
            const btTransform pose = colliderPose(*s.collider);
            s.object->setWorldTransform(pose);
            s.object->setInterpolationWorldTransform(pose);
            world_.updateSingleAabb(s.object.get());
        } else if (s.body && &t != &s.body->rigidbody->transform()) {
            // A part below its body moved relative to it.
            const btTransform local =
                s.body->simulatedPose(bodyPose(*s.body->rigidbody)).inverse() * colliderPose(*s.collider);
            s.body->compound->updateChildTransform(s.childIndex, local, true);
        }
    }
}

void TransformSync::fromSimulation() {
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        const bool simulated = !body.isKinematicObject() && body.isActive();
        if (!simulated && !b->hasKinematicTarget) continue;
        b->hasKinematicTarget = false;
        const btTransform pose = b->objectPose();
        b->rigidbody->transform().setPositionAndRotation(fromBullet(pose.getOrigin()),
                                                         fromBullet(pose.getRotation()));
    }
    // After all writes: a parent's write also moves its children.
    for (auto& b : bodies_) {
        b->seenVersion = b->rigidbody->transform().version();
        for (ColliderSlot* part : b->parts) part->seenVersion = part->collider->transform().version();
    }
}

}  // namespace skraal::engine
