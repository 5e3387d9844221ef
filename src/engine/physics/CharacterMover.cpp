#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace skraal::engine {

using platform::CollisionFlags;
using platform::Vector3;

namespace {
constexpr int kSlideIterations = 4;
constexpr int kRecoveryIterations = 4;
constexpr float kTiny = 1e-6f;
}  // namespace

CharacterMover::CharacterMover(BulletPhysics& physics, platform::CharacterController& controller,
                               ColliderSlot& slot, std::vector<platform::ControllerColliderHit>& hits)
    : physics_(physics), controller_(controller), slot_(slot), hits_(hits) {
    const Vector3 scale = controller.transform().lossyScale();
    const float radius = controller.radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float height = std::max(controller.height() * std::fabs(scale.y), 2.0f * radius);
    halfSegment_ = 0.5f * height - radius;
    radius_ = radius;
    skin_ = std::max(controller.skinWidth(), 0.001f);
    minWalkableY_ = std::cos(controller.slopeLimit() * 3.14159265f / 180.0f);
}

bool CharacterMover::sweepBy(Vector3 delta, SweepHit& hit) {
    const float length = delta.magnitude();
    if (length < kTiny) return false;
    const Vector3 direction = delta / length;
    // Looking a skin's width further finds surfaces the move would end too close to.
    if (!physics_.sweep(slot_, position_, position_ + direction * (length + skin_), hit)) {
        position_ += delta;
        return false;
    }
    // Stop a skin's width short of the surface, never backing off.
    position_ += direction * std::clamp(hit.distance - skin_, 0.0f, length);
    return true;
}

void CharacterMover::record(const SweepHit& hit, Pass& pass) {
    if (hit.point.y < position_.y - halfSegment_)
        pass.flags = pass.flags | CollisionFlags::Below;
    else if (hit.point.y > position_.y + halfSegment_)
        pass.flags = pass.flags | CollisionFlags::Above;
    else
        pass.flags = pass.flags | CollisionFlags::Sides;
    platform::ControllerColliderHit report;
    report.controller = &controller_;
    report.collider = hit.collider;
    report.rigidbody = hit.collider->attachedRigidbody();
    report.gameObject = &hit.collider->gameObject();
    report.transform = report.rigidbody ? &report.rigidbody->transform() : &hit.collider->transform();
    report.point = hit.point;
    report.normal = hit.normal;
    report.moveDirection = moveDirection_;
    report.moveLength = moveLength_;
    hits_.push_back(report);
}

bool CharacterMover::walkable(const SweepHit& hit) {
    if (hit.normal.y >= minWalkableY_) return true;
    if (hit.normal.y <= 0) return false;
    // The capsule's round bottom meets a stair's edge with a slanted normal: look at the surface itself,
    // just beside the contact on the capsule's side. Nothing there means an edge, which carries the mover.
    Vector3 inward{position_.x - hit.point.x, 0, position_.z - hit.point.z};
    inward = inward.normalized() * 0.01f;
    platform::RaycastHit below;
    const Vector3 origin = hit.point + inward + Vector3::up() * 0.05f;
    if (!physics_.raycastExcluding(slot_, origin, Vector3::down(), 0.1f, below)) return true;
    return below.normal.y >= minWalkableY_;
}

void CharacterMover::moveUp(float rise, float ownRise, Pass& pass) {
    SweepHit hit;
    const float before = position_.y;
    // Only a ceiling that cuts the move's own rise is a contact; the room for a step is just a probe.
    if (sweepBy(Vector3::up() * rise, hit) && position_.y - before < ownRise - kTiny) record(hit, pass);
}

bool CharacterMover::moveAcross(Vector3 horizontal, Pass& pass) {
    Vector3 remaining = horizontal;
    Vector3 firstWall{};
    bool blocked = false;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > kTiny * kTiny; ++i) {
        const Vector3 before = position_;
        SweepHit hit;
        if (!sweepBy(remaining, hit)) return blocked;
        record(hit, pass);
        blocked = true;
        const float length = remaining.magnitude();
        remaining = remaining * std::max(1.0f - (position_ - before).magnitude() / length, 0.0f);
        Vector3 wall = hit.normal;
        if (wall.y < minWalkableY_ || hit.point.y > climbLimit_) {
            // Too steep or too high to walk up: a wall, slid along horizontally.
            wall = Vector3{wall.x, 0, wall.z}.normalized();
            if (wall.sqrMagnitude() == 0) return blocked;
        }
        remaining = Vector3::projectOnPlane(remaining, wall);
        // In a corner, follow the crease of both walls or stop; never slide back and forth between them.
        if (firstWall.sqrMagnitude() > 0 && Vector3::dot(remaining, firstWall) < 0) {
            const Vector3 crease = Vector3::cross(firstWall, wall).normalized();
            remaining = crease * Vector3::dot(remaining, crease);
        }
        if (Vector3::dot(remaining, horizontal) <= 0) return blocked;
        if (firstWall.sqrMagnitude() == 0) firstWall = wall;
    }
    return blocked;
}

void CharacterMover::moveDown(float drop, Pass& pass) {
    Vector3 remaining = Vector3::down() * drop;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > kTiny * kTiny; ++i) {
        const Vector3 before = position_;
        SweepHit hit;
        if (!sweepBy(remaining, hit)) return;
        record(hit, pass);
        if (walkable(hit)) {
            pass.onSteepSlope = false;
            pass.groundY = hit.point.y;
            return;
        }
        // Too steep to stand on: slide down along it with what is left of the fall.
        pass.onSteepSlope = true;
        const float length = remaining.magnitude();
        remaining = remaining * std::max(1.0f - (position_ - before).magnitude() / length, 0.0f);
        remaining = Vector3::projectOnPlane(remaining, hit.normal);
        if (remaining.y >= 0) return;
    }
}

CharacterMover::Pass CharacterMover::run(Vector3 start, Vector3 displacement, bool climb) {
    position_ = start;
    climbLimit_ = start.y - halfSegment_ - radius_ + std::max(controller_.stepOffset(), 0.0f);
    hits_.clear();
    Pass pass;
    const Vector3 horizontal{displacement.x, 0, displacement.z};
    const float ownRise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    moveUp(ownRise, ownRise, pass);
    const Vector3 risen = position_;
    const Pass risenPass = pass;
    const std::size_t risenHits = hits_.size();
    const bool blocked = moveAcross(horizontal, pass);
    moveDown(fall, pass);
    if (!climb || !blocked || controller_.stepOffset() <= 0) return pass;

    // Something was in the way: try the same move a step higher, and keep it if it ends higher on
    // walkable ground.
    const Vector3 level = position_;
    const std::size_t levelHits = hits_.size();
    position_ = risen;
    Pass stepped = risenPass;
    moveUp(controller_.stepOffset(), 0.0f, stepped);
    const float climbed = position_.y - risen.y;
    moveAcross(horizontal, stepped);
    moveDown(climbed + fall, stepped);
    if (position_.y > level.y + kTiny && !stepped.onSteepSlope && stepped.groundY <= climbLimit_ + kTiny) {
        hits_.erase(hits_.begin() + static_cast<std::ptrdiff_t>(risenHits),
                    hits_.begin() + static_cast<std::ptrdiff_t>(levelHits));
        return stepped;
    }
    position_ = level;
    hits_.resize(levelHits);
    return pass;
}

Vector3 CharacterMover::recover(Vector3 center, const Vector3* cameFrom) {
    for (int i = 0; i < kRecoveryIterations; ++i) {
        const Overlap overlap = physics_.penetration(slot_, center);
        if (overlap.depth < kTiny) break;
        // Without the start of the move, the capsule's core shows where it came from as long as it is in
        // no deeper than its radius; deeper in, only the simulation's normal is left.
        Vector3 out = overlap.normal;
        if (cameFrom)
            out = outward(overlap, *cameFrom);
        else if (overlap.depth < radius_)
            out = outward(overlap, center);
        center += out * (overlap.depth * 1.01f);
    }
    return center;
}

// Along the contact normal, out to the side of the contact where the capsule's core was, never on
// through: the simulation may give the normal the wrong way round (on long, thin walls it orients it by
// the shapes' centres), and following it would push the capsule out through the far side.
Vector3 CharacterMover::outward(const Overlap& overlap, Vector3 cameFrom) const {
    const float along = std::clamp(overlap.point.y - cameFrom.y, -halfSegment_, halfSegment_);
    const Vector3 core = cameFrom + Vector3::up() * along;
    return Vector3::dot(core - overlap.point, overlap.normal) < 0 ? -overlap.normal : overlap.normal;
}

CollisionFlags CharacterMover::move(Vector3 displacement, Vector3 start, bool wasGrounded) {
    moveDirection_ = displacement.normalized();
    moveLength_ = displacement.magnitude();
    // Out of anything that moved into the capsule since the last move, then out of anything a sweep that
    // started in contact let the move into, back to the side the move came from.
    start = recover(start, nullptr);
    const Pass pass = run(start, displacement, wasGrounded);
    position_ = recover(position_, &start);
    return pass.flags;
}

}  // namespace skraal::engine
