/*
 * Connects an agent component to the navigation service through a handle that exists only while
 * the component is enabled. Enabling creates the service's side of the agent; disabling or
 * destruction removes it. Commands pass through the handle, and the getters read one field of a
 * fresh state snapshot. Without a handle, commands do nothing or return false.
 */
#include "platform/Navigation.h"

#include "engine/runtime/EntryRefusal.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

SKRAAL_CLASS(NavMeshAgent) {
    c.base<Behaviour>();
    c.field("speed", &NavMeshAgent::speed);
    c.field("angularSpeed", &NavMeshAgent::angularSpeed);
    c.field("acceleration", &NavMeshAgent::acceleration);
    c.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    c.field("baseOffset", &NavMeshAgent::baseOffset);
    c.field("updatePosition", &NavMeshAgent::updatePosition);
    c.field("updateRotation", &NavMeshAgent::updateRotation);
    c.field("isStopped", &NavMeshAgent::isStopped);
}

// Covers an agent destroyed while still enabled. onDisable clears the handle, so the service is
// not asked to destroy it twice.
NavMeshAgent::~NavMeshAgent() {
    if (handle_) service_->destroyAgent(handle_);
}

void NavMeshAgent::onEnable() {
    service_ = world().services().navigation;
    // The handle stays empty here, so the component then behaves like a disabled one.
    if (!service_) {
        refuse(world().log(), "NavMeshAgent.onEnable", gameObject().path(), "no navigation service");
        return;
    }
    handle_ = service_->createAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (!handle_) return;
    service_->destroyAgent(handle_);
    handle_ = {};
}

NavMeshAgentState NavMeshAgent::state() const {
    if (handle_) return service_->agentState(handle_);
    // An inactive agent reports the default state, except that its next position is where its
    // transform stands.
    NavMeshAgentState none;
    none.nextPosition = transform().position();
    return none;
}

bool NavMeshAgent::setDestination(Vector3 target) {
    if (!handle_) {
        world().log().warning("setDestination on " + gameObject().path() +
                              ": the agent is not active and enabled");
        return false;
    }
    // True means that the request was handed over, not that a path exists; pathStatus() and
    // pathPending() tell more.
    service_->setAgentDestination(handle_, target);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return state().destination;
}
void NavMeshAgent::resetPath() {
    if (handle_) service_->resetAgentPath(handle_);
}
bool NavMeshAgent::warp(Vector3 position) {
    // The handle is tested first because service_ is only known to be set when there is one.
    return handle_ && service_->warpAgent(handle_, position);
}
float NavMeshAgent::remainingDistance() const {
    return state().remainingDistance;
}
bool NavMeshAgent::pathPending() const {
    return state().pathPending;
}
bool NavMeshAgent::hasPath() const {
    return state().hasPath;
}
bool NavMeshAgent::isPathStale() const {
    return state().isPathStale;
}
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return state().pathStatus;
}
Vector3 NavMeshAgent::steeringTarget() const {
    return state().steeringTarget;
}
Vector3 NavMeshAgent::desiredVelocity() const {
    return state().desiredVelocity;
}
Vector3 NavMeshAgent::velocity() const {
    return state().velocity;
}
void NavMeshAgent::setVelocity(Vector3 velocity) {
    if (handle_) service_->setAgentVelocity(handle_, velocity);
}
Vector3 NavMeshAgent::nextPosition() const {
    return state().nextPosition;
}
bool NavMeshAgent::isOnNavMesh() const {
    return state().isOnNavMesh;
}

}  // namespace platform
