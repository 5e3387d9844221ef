#include "platform/Navigation.h"

#include "engine/navigation/AgentSteering.h"
#include "engine/navigation/DetourNavigation.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

using skraal::engine::DetourNavigation;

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

NavMeshAgent::~NavMeshAgent() {
    if (steering_) static_cast<DetourNavigation*>(service_)->removeAgent(*this);
}

void NavMeshAgent::onEnable() {
    auto* navigation = dynamic_cast<DetourNavigation*>(world().services().navigation);
    if (!navigation) return;
    service_ = navigation;
    steering_ = &navigation->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (!steering_) return;
    static_cast<DetourNavigation*>(service_)->removeAgent(*this);
    steering_ = nullptr;
}

bool NavMeshAgent::setDestination(Vector3 target) {
    if (!steering_) {
        world().log().warning("setDestination on " + gameObject().path() +
                              ": the agent is not active and enabled");
        return false;
    }
    steering_->requestDestination(target);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return steering_ ? steering_->destination() : Vector3{};
}
void NavMeshAgent::resetPath() {
    if (steering_) steering_->resetPath();
}
bool NavMeshAgent::warp(Vector3 position) {
    return steering_ && steering_->warp(position);
}
float NavMeshAgent::remainingDistance() const {
    return steering_ ? steering_->remainingDistance() : 0.0f;
}
bool NavMeshAgent::pathPending() const {
    return steering_ && steering_->pathPending();
}
bool NavMeshAgent::hasPath() const {
    return steering_ && steering_->hasPath();
}
bool NavMeshAgent::isPathStale() const {
    return steering_ && steering_->isPathStale();
}
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return steering_ ? steering_->pathStatus() : NavMeshPathStatus::PathInvalid;
}
Vector3 NavMeshAgent::steeringTarget() const {
    return steering_ ? steering_->steeringTarget() : Vector3{};
}
Vector3 NavMeshAgent::desiredVelocity() const {
    return steering_ ? steering_->desiredVelocity() : Vector3{};
}
Vector3 NavMeshAgent::velocity() const {
    return steering_ ? steering_->velocity() : Vector3{};
}
void NavMeshAgent::setVelocity(Vector3 velocity) {
    if (steering_) steering_->setVelocity(velocity);
}
Vector3 NavMeshAgent::nextPosition() const {
    return steering_ ? steering_->nextPosition() : transform().position();
}
bool NavMeshAgent::isOnNavMesh() const {
    return steering_ && steering_->isOnNavMesh();
}

}  // namespace platform
