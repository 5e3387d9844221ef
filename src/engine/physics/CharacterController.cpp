/*
 * Moves a character through the physics service and keeps the resulting flags and velocity. A move
 * is resolved first, its results are stored next, and the hits are reported last, so receivers
 * already see the new state.
 */
#include "platform/physics/CharacterController.h"

#include "engine/physics/PhysicsEntry.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace platform {

CollisionFlags CharacterController::move(Vector3 displacement) {
    const ColliderHandle handle = simulationHandle();
    if (!handle) return CollisionFlags::None;
    // A move this short never reaches the simulation: velocity drops to zero, while the flags of
    // the previous move are returned again.
    if (displacement.magnitude() < minMoveDistance_) {
        velocity_ = {};
        return collisionFlags_;
    }
    // Receivers of the reports may move this controller again; they get a buffer of their own.
    std::vector<ControllerColliderHit> hits;
    hits.swap(hits_);
    const Physics::ControllerMove moved = physicsService()->moveController(handle, displacement, hits);
    collisionFlags_ = moved.flags;
    const float dt = world().time().deltaTime();
    // Velocity comes from the start and end of the move, not the request: asking for 0.2 but
    // ending 0.1 away with dt 0.02 gives 5, not 10. A zero dt gives zero velocity.
    velocity_ = dt > 0 ? (moved.end - moved.start) / dt : Vector3{};

    // Copied before reporting, since a nested move() overwrites collisionFlags_ and this caller
    // must get its own result.
    const CollisionFlags result = collisionFlags_;
    physicsService()->reportControllerHits(*this, hits);
    hits.swap(hits_);
    return result;
}

void CharacterController::setRadius(float radius) {
    if (radius_ == radius || !skraal::engine::radiusAccepted(*this, "CharacterController.setRadius", radius))
        return;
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
