#pragma once
// One move of the capsule mover, made of convex sweeps: out of any overlap, up (the move's rise plus room
// to climb a step), across (sliding along walls and into corners), then down (the move's fall plus the
// step taken back, sliding off slopes steeper than the limit). A climb that ends on such a slope higher
// than it started is undone and the move is made again without climbing.
#include <vector>

#include "engine/physics/BulletPhysics.h"
#include "platform/physics/CharacterController.h"

namespace skraal::physics {

class CharacterMover {
public:
    CharacterMover(BulletPhysics& physics, platform::CharacterController& controller, ColliderSlot& slot,
                   std::vector<platform::ControllerColliderHit>& hits);
    // Moves the capsule (not the transform) and returns the sides touched; position() is where it ended.
    platform::CollisionFlags move(platform::Vector3 displacement, platform::Vector3 start, bool wasGrounded);
    platform::Vector3 position() const { return position_; }

private:
    struct Pass {
        platform::CollisionFlags flags = platform::CollisionFlags::None;
        bool onSteepSlope = false;
    };
    Pass run(platform::Vector3 start, platform::Vector3 displacement, bool climb);
    bool sweepBy(platform::Vector3 delta, SweepHit& hit);
    void record(const SweepHit& hit, Pass& pass);
    bool walkable(const SweepHit& hit);
    void moveUp(float rise, float ownRise, Pass& pass);
    void moveAcross(platform::Vector3 horizontal, Pass& pass);
    void moveDown(float drop, Pass& pass);

    BulletPhysics& physics_;
    platform::CharacterController& controller_;
    ColliderSlot& slot_;
    std::vector<platform::ControllerColliderHit>& hits_;
    platform::Vector3 position_;
    platform::Vector3 moveDirection_;
    float moveLength_ = 0;
    float skin_ = 0;
    float halfSegment_ = 0;
    float minWalkableY_ = 0;
};

}  // namespace skraal::physics
