#pragma once
// One agent's walk over the mesh: its place on it, the corridor of polygons to its destination, and
// the steering that follows the corridor's corners with the agent's speed, acceleration and turn rate.
#include <memory>
#include <optional>

#include "engine/navigation/DetourNavigation.h"
#include "platform/Math.h"
#include "platform/Navigation.h"

class dtPathCorridor;

namespace skraal::engine {

class AgentSteering {
  public:
    AgentSteering(platform::NavMeshAgent& agent, DetourNavigation& navigation);
    ~AgentSteering();
    AgentSteering(const AgentSteering&) = delete;
    AgentSteering& operator=(const AgentSteering&) = delete;

    platform::NavMeshAgent& agent() const { return agent_; }

    // Planned on the next update.
    void requestDestination(platform::Vector3 target);
    void resetPath();
    bool warp(platform::Vector3 position);
    void setVelocity(platform::Vector3 velocity) { velocityOverride_ = velocity; }
    // The mesh was rebaked: the agent finds its place again and plans its path anew.
    void meshReplaced();
    void update(float deltaSeconds);

    platform::Vector3 destination() const { return destination_; }
    bool pathPending() const { return pending_; }
    bool hasPath() const { return hasPath_; }
    bool isPathStale() const { return stale_; }
    platform::NavMeshPathStatus pathStatus() const { return status_; }
    float remainingDistance() const { return pending_ ? 0.0f : remaining_; }
    platform::Vector3 steeringTarget() const { return steeringTarget_; }
    platform::Vector3 desiredVelocity() const { return desiredVelocity_; }
    platform::Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return placed_; }
    // Why the agent last could not be placed or plan its walk; None while it can.
    PlanFailure stall() const { return stall_; }
    // The simulated position of the object (the mesh point raised by the base offset).
    platform::Vector3 nextPosition() const;

  private:
    platform::Vector3 feet() const;
    platform::Vector3 feetOfTransform() const;
    bool place(platform::Vector3 nearPoint);
    void followTransform();
    void plan();
    void move(float dt);
    void turn(platform::Vector3 step, float dt);
    void writeTransform();
    void refreshCorners();

    platform::NavMeshAgent& agent_;
    DetourNavigation& navigation_;
    std::unique_ptr<dtPathCorridor> corridor_;
    bool placed_ = false;
    bool pending_ = false;
    bool hasPath_ = false;
    bool stale_ = false;
    PlanFailure stall_ = PlanFailure::None;
    platform::NavMeshPathStatus status_ = platform::NavMeshPathStatus::PathInvalid;
    platform::Vector3 destination_{};
    platform::Vector3 velocity_{};
    std::optional<platform::Vector3> velocityOverride_;
    platform::Vector3 desiredVelocity_{};
    platform::Vector3 steeringTarget_{};
    bool steeringTargetIsEnd_ = false;
    float remaining_ = 0.0f;
    // What this agent last wrote to its transform, to tell its own moves from those of others.
    platform::Vector3 written_{INFINITY, INFINITY, INFINITY};
    unsigned seenVersion_ = 0;
    platform::Quaternion rotationWritten_{INFINITY, 0, 0, 0};
    float yaw_ = 0.0f;
};

}  // namespace skraal::engine
