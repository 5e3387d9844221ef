#pragma once
// The tall monster that roams the island: it walks from waypoint to waypoint on the navigation mesh,
// chases the player once it has touched them, and drains the player's health while they stay within its
// reach outside the safe building. Its reach is the trigger volume on its own object.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/Animator.h"

namespace Skraal {

class SkraalController : public platform::Behaviour {
  public:
    // Left to its own state machine; the monster's logic does not drive it.
    platform::Ref<platform::Animator> skraalAnimator;
    platform::Ref<platform::NavMeshAgent> agent;
    // Patrol points, at least one.
    std::vector<platform::Ref<platform::GameObject>> waypoints;
    // The chased player; empty while patrolling.
    platform::Ref<platform::GameObject> player;
    // Kept for the level designer; nothing reads it.
    platform::LayerMask layerMask;

    void start() override;
    void update() override;
    void onTriggerStay(platform::Collider& other) override;

  private:
    // A new patrol goal: any waypoint but the last.
    void patrolToRandomWaypoint();
};

}  // namespace Skraal
