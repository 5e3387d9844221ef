#pragma once
// One move of the capsule mover, made of convex sweeps: out of any overlap, up (the move's rise), across
// (sliding along walls and into corners), then down (the move's fall, sliding off slopes steeper than the
// limit). When something was in the way, the move is tried again a step offset higher and kept if it ends
// higher on walkable ground: that is how steps are climbed and steep slopes are not.
#include <vector>

#include "engine/physics/BulletPhysics.h"
#include "platform/physics/CharacterController.h"

namespace skraal::engine {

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
        // Height of the walkable ground the move ended on.
        float groundY = -1e30f;
    };
    // Out of what the capsule overlaps at this centre, to the side it came from when that is known;
    // returns where it ends.
    platform::Vector3 recover(platform::Vector3 center, const platform::Vector3* cameFrom);
    platform::Vector3 outward(const Overlap& overlap, platform::Vector3 cameFrom) const;
    Pass run(platform::Vector3 start, platform::Vector3 displacement, bool climb);
    bool sweepBy(platform::Vector3 delta, SweepHit& hit);
    void record(const SweepHit& hit, Pass& pass);
    bool walkable(const SweepHit& hit);
    void moveUp(float rise, float ownRise, Pass& pass);
    // Whether a surface stopped or turned the move.
    bool moveAcross(platform::Vector3 horizontal, Pass& pass);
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
    float radius_ = 0;
    // Surfaces touched above this height (a step offset over the feet) are walls, however they slope.
    float climbLimit_ = 0;
    float minWalkableY_ = 0;
};

}  // namespace skraal::engine
