#pragma once
// The navigation mesh: walkable scene geometry baked when a scene loads, agents that walk it, and
// nearest-point and path queries on it.
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Component.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/ServiceHandle.h"

namespace platform {

class NavMeshAgent;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
template <>
struct EnumNames<NavMeshPathStatus> {
    static constexpr std::string_view names[] = {"PathComplete", "PathPartial", "PathInvalid"};
};

// A point found on the mesh.
struct NavMeshHit {
    bool hit = false;
    Vector3 position{};
    float distance = INFINITY;
};

// The corners of a walk from a start to an end; partial when the end cannot be reached, then the
// walk ends at the reachable point nearest to it.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;
};

// An agent as its navigation service knows it (see ServiceHandle.h).
using AgentHandle = ServiceHandle<struct AgentKind>;

// What an agent's walk is at, as NavMeshAgent reports it.
struct NavMeshAgentState {
    Vector3 destination{};
    bool pathPending = false;
    bool hasPath = false;
    bool isPathStale = false;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    float remainingDistance = 0;
    Vector3 steeringTarget{};
    Vector3 desiredVelocity{};
    Vector3 velocity{};
    Vector3 nextPosition{};
    bool isOnNavMesh = false;
};

class Navigation {
  public:
    virtual ~Navigation() = default;
    // The nearest point of the mesh within maxDistance of source; false when there is none.
    virtual bool samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) = 0;
    // False when no walk exists at all (start or end far from the mesh).
    virtual bool calculatePath(Vector3 from, Vector3 to, NavMeshPath& path) = 0;

    // ---- The agents' side; game code calls NavMeshAgent. An agent joins with create, names itself by
    // the handle in every later call, and leaves with destroy.
    virtual AgentHandle createAgent(NavMeshAgent& agent) = 0;
    virtual void destroyAgent(AgentHandle agent) = 0;
    // Planned at the agent's next update.
    virtual void setAgentDestination(AgentHandle agent, Vector3 target) = 0;
    virtual void resetAgentPath(AgentHandle agent) = 0;
    virtual bool warpAgent(AgentHandle agent, Vector3 position) = 0;
    virtual void setAgentVelocity(AgentHandle agent, Vector3 velocity) = 0;
    virtual NavMeshAgentState agentState(AgentHandle agent) const = 0;
};

enum class NavMeshGeometryShape { Box, Triangles };
template <>
struct EnumNames<NavMeshGeometryShape> {
    static constexpr std::string_view names[] = {"Box", "Triangles"};
};

// Marks the static geometry of its object as part of the navigation mesh bake: a walkable surface
// (floors, ramps; too steep parts stay unwalkable) or an obstacle that agents walk around. Read once
// per bake, in the object's space at that time.
class NavMeshGeometry final : public Component {
  public:
    NavMeshGeometryShape shape = NavMeshGeometryShape::Box;
    bool walkable = true;
    // Box: an axis-aligned box in the object's space.
    Vector3 center{};
    Vector3 size{1, 1, 1};
    // Triangles: three vertex indices per triangle, clockwise seen from the walkable side.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

// Walks its object over the navigation mesh towards a destination. A destination request stays
// pending until the next navigation update (after Update, in the AfterUpdate slot of the frame).
class NavMeshAgent final : public Behaviour {
  public:
    ~NavMeshAgent() override;

    float speed = 3.5f;             // top speed, units per second
    float angularSpeed = 120.0f;    // degrees per second when turning the object
    float acceleration = 8.0f;      // units per second squared, also used for braking
    float stoppingDistance = 0.0f;  // stops this far from the end of the path
    float baseOffset = 0.0f;        // height of the object's position above the mesh
    bool updatePosition = true;     // the agent moves the object
    bool updateRotation = true;     // the agent turns the object towards its motion
    bool isStopped = false;         // holds the agent still without dropping its path

    // False when the agent is not active and enabled.
    bool setDestination(Vector3 target);
    Vector3 destination() const;
    // Drops the path; the agent brakes to a stop.
    void resetPath();
    // Moves the agent to the mesh point nearest to position at once; false when there is none near.
    bool warp(Vector3 position);

    // Along the path from the agent to its end; 0 while a path is pending and when there is none.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    // The mesh the path was planned on was replaced; the agent plans again on its next update.
    bool isPathStale() const;
    NavMeshPathStatus pathStatus() const;
    // The next corner of the path the agent heads for.
    Vector3 steeringTarget() const;
    // The velocity the agent wants in order to follow its path.
    Vector3 desiredVelocity() const;
    Vector3 velocity() const;
    // Replaces the velocity for the next update (root motion drives the agent this way).
    void setVelocity(Vector3 velocity);
    // The agent's simulated position (with the base offset); the object's position unless
    // updatePosition is off.
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;

  private:
    NavMeshAgentState state() const;
    AgentHandle handle_;
    Navigation* service_ = nullptr;
};

}  // namespace platform
