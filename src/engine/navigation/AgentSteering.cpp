/*
 * Walks one agent along a Detour path corridor and writes the result to its transform.
 * requestDestination and meshReplaced only set fields for the next update, while warp and
 * resetPath act at once. update places the agent if needed, takes in moves made by others, plans,
 * moves and then refreshes the corners; move steers by the corners and remaining distance that the
 * last refresh worked out.
 */
#include "engine/navigation/AgentSteering.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>

#include "engine/navigation/DetourNavigation.h"
#include "platform/Transform.h"

namespace skraal::engine {

using platform::NavMeshPathStatus;
using platform::Transform;
using platform::Vector3;
namespace mathf = platform::mathf;

namespace {
constexpr int kMaxCorridorPolys = 256;
// Corners looked ahead for steering and the remaining distance; beyond them it is a straight line.
constexpr int kMaxCorners = 8;
// A move of the object by others farther than this places the agent anew instead of sliding it.
constexpr float kTeleportDistance = 2.0f;

Vector3 toVector(const float* p) {
    return {p[0], p[1], p[2]};
}
Vector3 flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

AgentSteering::AgentSteering(platform::NavMeshAgent& agent, DetourNavigation& navigation)
    : agent_(agent), navigation_(navigation), corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kMaxCorridorPolys);
}

AgentSteering::~AgentSteering() = default;

Vector3 AgentSteering::feet() const {
    return placed_ ? toVector(corridor_->getPos()) : feetOfTransform();
}

Vector3 AgentSteering::feetOfTransform() const {
    return agent_.transform().position() - Vector3::up() * agent_.baseOffset;
}

Vector3 AgentSteering::nextPosition() const {
    return feet() + Vector3::up() * agent_.baseOffset;
}

void AgentSteering::requestDestination(Vector3 target) {
    destination_ = target;
    pending_ = true;
}

// Drops the path but keeps the agent's place, shrinking the corridor to the polygon underfoot. The
// velocity is left alone, so a walking agent slows down by its acceleration over the next updates.
void AgentSteering::resetPath() {
    pending_ = false;
    hasPath_ = false;
    stale_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    if (placed_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
    refreshCorners();
}

bool AgentSteering::warp(Vector3 position) {
    if (!place(position)) return false;
    velocity_ = {};
    velocityOverride_.reset();
    // place has cut the corridor down to one polygon, so a walk in progress must be planned again
    // to the same destination.
    if (hasPath_) pending_ = true;
    writeTransform();
    refreshCorners();
    return true;
}

void AgentSteering::meshReplaced() {
    // The corridor's polygon references belong to the old mesh, so the next update looks up the
    // place afresh from the transform.
    placed_ = false;
    if (hasPath_) {
        stale_ = true;
        pending_ = true;
    }
}

bool AgentSteering::place(Vector3 nearPoint) {
    Vector3 onMesh;
    const DetourNavigation::PolyRef ref = navigation_.nearestPoly(nearPoint, onMesh);
    if (!ref) {
        // Without a query there is no mesh at all; with one, the point is just too far from it.
        stall_ = navigation_.query() ? PlanFailure::StartOffMesh : PlanFailure::NoMesh;
        return false;
    }
    // Detour reads three floats from this address, so x, y and z must lie side by side in Vector3.
    corridor_->reset(ref, &onMesh.x);
    placed_ = true;
    stall_ = PlanFailure::None;
    return true;
}

void AgentSteering::update(float dt) {
    if (!placed_ && !place(feetOfTransform())) {
        // A request that cannot start from the mesh ends as an invalid path instead of staying
        // pending. Placing is tried again on each update.
        if (pending_) {
            pending_ = false;
            hasPath_ = false;
            stale_ = false;
            status_ = NavMeshPathStatus::PathInvalid;
        }
        return;
    }
    // Comes before planning, so that a new path starts from where others have put the object.
    if (agent_.updatePosition) followTransform();
    if (pending_) plan();
    move(dt);
    refreshCorners();
}

void AgentSteering::followTransform() {
    Transform& t = agent_.transform();
    if (t.version() == seenVersion_) return;
    seenVersion_ = t.version();
    const Vector3 position = t.position();
    // The version also changes for a turn, so the position decides: within 0.0001 units of the
    // last write, nobody else moved the object.
    if ((position - written_).sqrMagnitude() < 1e-8f) return;
    const Vector3 target = position - Vector3::up() * agent_.baseOffset;
    // Height does not count here. A sideways shift of 1.5 slides the agent along the mesh, while
    // one of 3 places it anew and plans again.
    if (flat(target - feet()).magnitude() > kTeleportDistance) {
        if (place(target) && hasPath_) pending_ = true;
    } else {
        corridor_->movePosition(&target.x, navigation_.query(), &navigation_.filter());
    }
    refreshCorners();
}

void AgentSteering::plan() {
    pending_ = false;
    stale_ = false;
    const DetourNavigation::Corridor corridor =
        navigation_.planCorridor(corridor_->getFirstPoly(), feet(), destination_);
    status_ = corridor.status;
    stall_ = corridor.failure;
    // Any status other than PathInvalid is followed, towards the end point the planner returned
    // and not towards destination_ itself.
    hasPath_ = corridor.status != NavMeshPathStatus::PathInvalid;
    if (hasPath_) {
        corridor_->setCorridor(&corridor.end.x, corridor.polys, corridor.count);
    } else {
        corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
    }
    refreshCorners();
}

void AgentSteering::move(float dt) {
    const Vector3 position = feet();
    const float brakingDistance = remaining_ - agent_.stoppingDistance;
    const bool following = hasPath_ && !agent_.isStopped && brakingDistance > 0.0f;
    const Vector3 toCorner = steeringTarget_ - position;
    const float cornerDistance = toCorner.magnitude();
    desiredVelocity_ = {};
    if (following && cornerDistance > mathf::kEpsilon) {
        // The cap below is the speed from which the agent can still brake in the distance left,
        // sqrt(2 * acceleration * distance). With acceleration 8 and speed 3.5, braking starts at
        // about 0.77 units, where the cap drops to 3.5.
        float speed = agent_.speed;
        // Slow down in time to stop at the stopping distance.
        if (agent_.acceleration > 0.0f)
            speed = std::min(speed, std::sqrt(2.0f * agent_.acceleration * brakingDistance));
        desiredVelocity_ = toCorner / cornerDistance * speed;
    }
    // An override lasts for one update and skips the acceleration limit; after it, the velocity
    // eases back towards the desired one.
    if (velocityOverride_) {
        velocity_ = *velocityOverride_;
        velocityOverride_.reset();
    } else {
        velocity_ = Vector3::moveTowards(velocity_, desiredVelocity_, agent_.acceleration * dt);
    }
    Vector3 step = velocity_ * dt;
    // Lands on the end instead of overshooting: with 0.05 left and a step of 0.08, the step is cut
    // to 0.05 and the agent stops. Corners before the end do not cut the step.
    if (hasPath_ && steeringTargetIsEnd_ && step.magnitude() >= cornerDistance) {
        step = toCorner;
        velocity_ = {};
    }
    if (step.sqrMagnitude() > 0.0f) {
        const Vector3 target = position + step;
        // The corridor slides along the surface and can stop short at an edge, so writeTransform
        // takes the position from the corridor and not from target.
        corridor_->movePosition(&target.x, navigation_.query(), &navigation_.filter());
    }
    writeTransform();
    turn(step, dt);
}

void AgentSteering::turn(Vector3 step, float dt) {
    if (!agent_.updateRotation || flat(step).sqrMagnitude() < 1e-10f) return;
    Transform& t = agent_.transform();
    // The heading is read back from the object only when someone else turned it.
    if (!(t.rotation() == rotationWritten_)) yaw_ = t.eulerAngles().y;
    // Zero degrees faces +z and 90 faces +x. From yaw 0, a step along +x with an angular speed of
    // 120 and dt 0.1 turns the agent by 12 degrees.
    const float heading = std::atan2(step.x, step.z) * mathf::kRad2Deg;
    const float yaw = mathf::moveTowardsAngle(yaw_, heading, agent_.angularSpeed * dt);
    if (yaw == yaw_ && t.rotation() == rotationWritten_) return;
    yaw_ = yaw;
    rotationWritten_ = platform::Quaternion::angleAxis(yaw, Vector3::up());
    t.setRotation(rotationWritten_);
    // Reads back what the transform holds, as the equality tests above need that exact value.
    // Noting the version as well keeps followTransform from taking this turn for someone else's
    // change.
    rotationWritten_ = t.rotation();
    seenVersion_ = t.version();
}

void AgentSteering::writeTransform() {
    if (!agent_.updatePosition) return;
    Transform& t = agent_.transform();
    const Vector3 position = nextPosition();
    // The version test matters for a warp: others may have moved the object while the agent's own
    // point still equals written_.
    if (position != written_ || t.version() != seenVersion_) {
        t.setPosition(position);
        written_ = position;
    }
    seenVersion_ = t.version();
}

// Starts from values that mean "nowhere to go", the agent's own place and no distance, so without
// a path move sees nothing to follow.
void AgentSteering::refreshCorners() {
    const Vector3 position = feet();
    steeringTarget_ = position;
    steeringTargetIsEnd_ = false;
    remaining_ = 0.0f;
    if (!hasPath_ || !placed_) return;
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int count = corridor_->findCorners(corners, flags, polys, kMaxCorners, navigation_.query(),
                                             &navigation_.filter());
    const Vector3 end = toVector(corridor_->getTarget());
    if (count == 0) {
        steeringTarget_ = end;
        steeringTargetIsEnd_ = true;
        remaining_ = Vector3::distance(position, end);
        return;
    }
    steeringTarget_ = toVector(corners);
    steeringTargetIsEnd_ = (flags[0] & DT_STRAIGHTPATH_END) != 0;
    Vector3 previous = position;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = toVector(corners + i * 3);
        remaining_ += Vector3::distance(previous, corner);
        previous = corner;
    }
    // If the corners run out before the end, the rest counts as a straight line, so the distance
    // can come out too short on a winding path. Legs of 3 and 4 with 2 left to the end give 9.
    if (!(flags[count - 1] & DT_STRAIGHTPATH_END)) remaining_ += Vector3::distance(previous, end);
}

}  // namespace skraal::engine
