#include "level/SkraalController.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"

namespace Skraal {

namespace {
// Closer than this to its goal, the monster counts the waypoint as reached.
constexpr float kReachedDistance = 15.0f;
// Health taken per physics step in reach.
constexpr float kReachDamage = 0.1f;
}  // namespace

void SkraalController::start() {
    if (!agent || waypoints.empty()) {
        world().log().error("SkraalController on " + gameObject().path() + " needs an agent and a waypoint");
        setEnabled(false);
        return;
    }
    if (auto* first = waypoints.front().get()) agent->setDestination(first->transform().position());
}

void SkraalController::update() {
    if (player) {
        agent->setDestination(player->transform().position());
        return;
    }
    // 0 also while a new path is still being planned, or when none could be: not a sign of having arrived.
    // A planned path of 0 is the monster standing on its goal (it started on its first waypoint).
    const float remaining = agent->remainingDistance();
    const bool onGoal = remaining == 0.0f && !agent->pathPending() && agent->hasPath();
    if ((remaining == 0.0f && !onGoal) || remaining >= kReachedDistance) return;
    world().log().info("reached");
    patrolToRandomWaypoint();
}

void SkraalController::onTriggerStay(platform::Collider& other) {
    if (!other.compareTag("Player")) return;
    platform::GameObject& touched = other.gameObject();
    player = &touched;
    auto* body = touched.getComponent<FirstPersonController>();
    if (!body || !body->safeArea) {
        if (auto* health = touched.getComponent<Noct_PlayerHealth>()) health->FallingDamage(kReachDamage);
        return;
    }
    world().log().info("Player safe");
    player = nullptr;
    patrolToRandomWaypoint();
}

// Waypoints given as local positions: placed under a parent at the world origin they are world points.
void SkraalController::patrolToRandomWaypoint() {
    if (!agent || waypoints.empty()) return;
    const int last = static_cast<int>(waypoints.size()) - 1;
    const int index = world().random().range(0, last);
    if (auto* waypoint = waypoints[static_cast<std::size_t>(index)].get())
        agent->setDestination(waypoint->transform().localPosition());
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::SkraalController, "SkraalController") {
    c.base<platform::Behaviour>();
    c.field("skraalAnimator", &Skraal::SkraalController::skraalAnimator);
    c.field("agent", &Skraal::SkraalController::agent);
    c.field("waypoints", &Skraal::SkraalController::waypoints);
    c.field("player", &Skraal::SkraalController::player);
    c.field("layerMask", &Skraal::SkraalController::layerMask);
}
