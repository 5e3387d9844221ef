#include "platform/physics/CharacterController.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/physics/ShapeBuilder.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace platform {

using skraal::engine::BulletPhysics;

CollisionFlags CharacterController::move(Vector3 displacement) {
    skraal::engine::ColliderSlot* slot = simulationSlot();
    if (!slot) return CollisionFlags::None;
    if (displacement.magnitude() < minMoveDistance_) {
        velocity_ = {};
        return collisionFlags_;
    }
    Transform& t = transform();
    const Vector3 offset = t.rotation() * skraal::engine::ShapeBuilder::offset(*this);
    const Vector3 start = t.position() + offset;

    // Receivers of the reports may move this controller again; they get a buffer of their own.
    std::vector<ControllerColliderHit> hits;
    hits.swap(hits_);
    BulletPhysics& physics = BulletPhysics::of(*this);
    skraal::engine::CharacterMover mover(physics, *this, *slot, hits);
    collisionFlags_ = mover.move(displacement, start, isGrounded());
    const Vector3 end = mover.position();
    physics.place(*slot, end, t.rotation());
    t.setPosition(end - offset);
    slot->seenVersion = t.version();
    const float dt = world().time().deltaTime();
    velocity_ = dt > 0 ? (end - start) / dt : Vector3{};

    const CollisionFlags result = collisionFlags_;
    for (const ControllerColliderHit& hit : hits)
        skraal::engine::PhysicsMessages::controllerHit(gameObject(), hit);
    hits.swap(hits_);
    return result;
}

void CharacterController::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

SKRAAL_CLASS(CharacterController) {
    c.base<Collider>();
    c.property("radius", &CharacterController::radius, &CharacterController::setRadius);
    c.property("height", &CharacterController::height, &CharacterController::setHeight);
    c.property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::setSlopeLimit);
    c.property("stepOffset", &CharacterController::stepOffset, &CharacterController::setStepOffset);
    c.property("skinWidth", &CharacterController::skinWidth, &CharacterController::setSkinWidth);
    c.property("minMoveDistance", &CharacterController::minMoveDistance,
               &CharacterController::setMinMoveDistance);
}

}  // namespace platform
