#pragma once
// The capsule mover: an upright capsule moved only by move(), which slides along walls, climbs steps up
// to stepOffset, will not walk up slopes steeper than slopeLimit and keeps skinWidth away from surfaces.
// Every surface touched during a move is reported to the object's behaviours (onControllerColliderHit).
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace platform {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
inline constexpr bool hasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) == flag;
}

class CharacterController final : public Collider {
  public:
    // Moves by the displacement (world space) as far as the level allows; returns the sides touched.
    CollisionFlags move(Vector3 displacement);
    // Touched ground during the last move.
    bool isGrounded() const { return hasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The actual displacement of the last move divided by the frame's (or physics step's) time.
    Vector3 velocity() const { return velocity_; }

    float radius() const { return radius_; }
    void setRadius(float radius);
    // Full height, caps included.
    float height() const { return height_; }
    void setHeight(float height);
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float offset) { stepOffset_ = offset; }
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float width) { skinWidth_ = width; }
    // Shorter moves are not made.
    float minMoveDistance() const { return minMoveDistance_; }
    void setMinMoveDistance(float distance) { minMoveDistance_ = distance; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{};
    // Reused by every move, so moving does not allocate.
    std::vector<ControllerColliderHit> hits_;
};

}  // namespace platform
