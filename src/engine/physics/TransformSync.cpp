#include "engine/physics/TransformSync.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPhysics.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

void TransformSync::toSimulation() {
    poses_.clear();
    bodiesToSimulation();
    collidersToSimulation();
}

void TransformSync::bodiesToSimulation() {
    for (auto& b : bodies_) {
        const platform::Transform& t = *b->transform;
        if (t.version() == b->seenVersion) continue;
        b->seenVersion = t.version();
        const btTransform pose = b->simulatedPose(bodyPose(*b->rigidbody, &poses_));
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
        const platform::Transform& t = *s.transform;
        const bool moved = t.version() != s.seenVersion;
        if (!moved && s.gameObject->layer() == s.layer) continue;
        if (t.parent() != s.seenParent) {
            physics_.rehome(s);
            continue;
        }
        if (t.lossyScale() != s.builtScale || s.gameObject->layer() != s.layer) {
            physics_.rebuildCollider(*s.collider);
            continue;
        }
        s.seenVersion = t.version();
        if (s.object) {
            const btTransform pose = colliderPose(*s.collider, &poses_);
            s.object->setWorldTransform(pose);
            s.object->setInterpolationWorldTransform(pose);
            world_.updateSingleAabb(s.object.get());
        } else if (s.body && &t != s.body->transform) {
            // A part below its body moved relative to it.
            const btTransform local = s.body->simulatedPose(bodyPose(*s.body->rigidbody, &poses_)).inverse() *
                                      colliderPose(*s.collider, &poses_);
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
        platform::Transform& t = *b->transform;
        // Most moving bodies do not turn: a turn unchanged since the last write, on a transform nothing
        // touched since, would convert to the very rotation the transform already holds.
        if (b->rotationWritten && t.version() == b->writtenVersion && pose.getBasis() == b->writtenBasis) {
            t.setPosition(fromBullet(pose.getOrigin()));
        } else {
            t.setPositionAndRotation(fromBullet(pose.getOrigin()), fromBullet(pose.getRotation()));
            b->writtenBasis = pose.getBasis();
            b->rotationWritten = true;
        }
        b->writtenVersion = t.version();
    }
    // After all writes: a parent's write also moves its children.
    for (auto& b : bodies_) {
        b->seenVersion = b->transform->version();
        for (ColliderSlot* part : b->parts) part->seenVersion = part->transform->version();
    }
}

}  // namespace skraal::engine
