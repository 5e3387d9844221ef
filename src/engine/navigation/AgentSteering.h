#pragma once
// One agent's walk over the mesh: its place on it, the corridor of polygons to its destination, and
// the steering that follows the corridor's corners with the agent's speed, acceleration and turn rate.
#include <memory>
#include <optional>

#include "platform/Math.h"
#include "platform/Navigation.h"

class dtPathCorridor;

namespace platform {

class DetourNavigation;

class AgentSteering {
  public:
    AgentSteering(NavMeshAgent& agent, DetourNavigation& navigation);
    ~AgentSteering();
    AgentSteering(const AgentSteering&) = delete;
    AgentSteering& operator=(const AgentSteering&) = delete;

    NavMeshAgent& agent() const { return agent_; }

    // Planned on the next update.
    void requestDestination(Vector3 target);
    void resetPath();
    bool warp(Vector3 position);
    void setVelocity(Vector3 velocity) { velocityOverride_ = velocity; }
    // The mesh was rebaked: the agent finds its place again and plans its path anew.
    void meshReplaced();
    void update(float deltaSeconds);

    Vector3 destination() const { return destination_; }
    bool pathPending() const { return pending_; }
    bool hasPath() const { return hasPath_; }
    bool isPathStale() const { return stale_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    float remainingDistance() const { return pending_ ? 0.0f : remaining_; }
    Vector3 steeringTarget() const { return steeringTarget_; }
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return placed_; }
    // The simulated position of the object (the mesh point raised by the base offset).
    Vector3 nextPosition() const;

  private:
    Vector3 feet() const;
    Vector3 feetOfTransform() const;
    bool place(Vector3 nearPoint);
    void followTransform();
    void plan();
    void move(float dt);
    void turn(Vector3 step, float dt);
    void writeTransform();
    void refreshCorners();

    NavMeshAgent& agent_;
    DetourNavigation& navigation_;
    std::unique_ptr<dtPathCorridor> corridor_;
    bool placed_ = false;
    bool pending_ = false;
    bool hasPath_ = false;
    bool stale_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vector3 destination_{};
    Vector3 velocity_{};
    std::optional<Vector3> velocityOverride_;
    Vector3 desiredVelocity_{};
    Vector3 steeringTarget_{};
    bool steeringTargetIsEnd_ = false;
    float remaining_ = 0.0f;
    // What this agent last wrote to its transform, to tell its own moves from those of others.
    Vector3 written_{INFINITY, INFINITY, INFINITY};
    unsigned seenVersion_ = 0;
    Quaternion rotationWritten_{INFINITY, 0, 0, 0};
    float yaw_ = 0.0f;
};

}  // namespace platform
