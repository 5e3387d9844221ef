/*
 * Runs an enemy's states and keeps the data they work on. At creation the machine gathers its
 * components and registers its colliders and ragdoll bodies; at start it connects sensor, states
 * and animator links. Each frame it runs the current state and follows the type that state
 * returns. Each physics step clears the threats and the reached flag, for trigger reports to fill
 * again. Setting a target also places the target sphere, and contact with that sphere tells the
 * current state that its destination is reached.
 */
#include "ai/Noct_AIStateMachine.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ai/GameSceneManager.h"
#include "ai/Noct_AISensor.h"
#include "ai/Noct_AIState.h"
#include "ai/Noct_AIStateMachineLink.h"
#include "ai/Noct_AIWaypointNetwork.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/World.h"

using platform::Collider;
using platform::Vector3;

// Pure in the class, which keeps the class abstract, but still defined because the destructors of
// derived brains call it.
Noct_AIStateMachine::~Noct_AIStateMachine() = default;

Vector3 Noct_AIStateMachine::sensorPosition() const {
    Vector3 position;
    float radius = 0;
    Noct_AIState::ConvertSphereColliderToWorldSpace(_sensorTrigger.get(), position, radius);
    return position;
}

float Noct_AIStateMachine::sensorRadius() const {
    Vector3 position;
    float radius = 0;
    Noct_AIState::ConvertSphereColliderToWorldSpace(_sensorTrigger.get(), position, radius);
    return radius;
}

int Noct_AIStateMachine::targetColliderID() const {
    Collider* c = _target.collider();
    return c ? c->instanceId() : -1;
}

void Noct_AIStateMachine::SetTarget(AITargetType t, Collider* c, Vector3 p, float d) {
    _target.Set(t, c, p, d);
    placeTargetTrigger(_stoppingDistance);
}

void Noct_AIStateMachine::SetTarget(AITargetType t, Collider* c, Vector3 p, float d, float s) {
    _target.Set(t, c, p, d);
    placeTargetTrigger(s);
}

void Noct_AIStateMachine::SetTarget(const AITarget& t) {
    // The copied distance also stands until the next fixedUpdate measures it again from this
    // enemy.
    _target = t;
    placeTargetTrigger(_stoppingDistance);
}

void Noct_AIStateMachine::placeTargetTrigger(float radius) {
    if (!_targetTrigger) return;
    _targetTrigger->setRadius(radius);
    _targetTrigger->transform().setPosition(_target.position());
    // Switched on last, so a sphere that was off does not go live at its old place or size.
    _targetTrigger->setEnabled(true);
}

void Noct_AIStateMachine::ClearTarget() {
    _target.Clear();
    if (_targetTrigger) _targetTrigger->setEnabled(false);
}

Vector3 Noct_AIStateMachine::GetWaypointPosition(bool increment) {
    if (!_waypointNetwork || _waypointNetwork->Waypoints.empty()) return Vector3::zero();
    const int count = static_cast<int>(_waypointNetwork->Waypoints.size());
    // With no waypoint chosen yet, this call picks the first one and ignores increment; otherwise
    // the first waypoint would be skipped.
    if (_currentWaypoint == -1)
        _currentWaypoint = _randomPatrol ? world().random().range(0, count) : 0;
    else if (increment)
        NextWaypoint();
    // An index the scene set beyond the network counts as an empty slot.
    if (_currentWaypoint < 0 || _currentWaypoint >= count) return Vector3::zero();
    platform::Transform* waypoint =
        _waypointNetwork->Waypoints[static_cast<std::size_t>(_currentWaypoint)].get();
    // An empty slot leaves the previous target in place. The cursor has already moved, so a later
    // incrementing call goes on from here.
    if (!waypoint) return Vector3::zero();
    const Vector3 position = waypoint->position();
    SetTarget(AITargetType::Waypoint, nullptr, position, Vector3::distance(transform().position(), position));
    return position;
}

void Noct_AIStateMachine::NextWaypoint() {
    if (!_waypointNetwork || _waypointNetwork->Waypoints.empty()) return;
    const int count = static_cast<int>(_waypointNetwork->Waypoints.size());
    // Draws until the index differs from the current one, so the same slot is not chosen twice
    // running. With a single waypoint that loop could not end, hence the count check.
    if (_randomPatrol && count > 1) {
        int next = _currentWaypoint;
        while (next == _currentWaypoint) next = world().random().range(0, count);
        _currentWaypoint = next;
        return;
    }
    // Wraps round at the end: with 4 waypoints, 3 is followed by 0. A cursor that is still -1
    // starts at 0.
    _currentWaypoint = _currentWaypoint < 0 ? 0 : (_currentWaypoint + 1) % count;
}

void Noct_AIStateMachine::NavAgentControl(bool positionUpdate, bool rotationUpdate) {
    if (!_navAgent) return;
    _navAgent->updatePosition = positionUpdate;
    _navAgent->updateRotation = rotationUpdate;
}

namespace {
// Requests come from scene files: a count at the end of the int range stays there instead of wrapping round.
int addRequest(int count, int request) {
    // Summed in 64 bits, where two ints cannot overflow, then clamped: 2147483647 plus 1 stays
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{count} + request, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// Requests add up: two of 1 give 2, and after a -1 the count of 1 still keeps root motion on.
void Noct_AIStateMachine::AddRootMotionRequest(int rootPosition, int rootRotation) {
    _rootPositionRefCount = addRequest(_rootPositionRefCount, rootPosition);
    _rootRotationRefCount = addRequest(_rootRotationRefCount, rootRotation);
}

void Noct_AIStateMachine::awake() {
    _transform = &transform();
    _animator = getComponent<platform::Animator>();
    _navAgent = getComponent<platform::NavMeshAgent>();
    _collider = getComponent<Collider>();
    _aiBodyPartLayer = platform::layers::nameToLayer("AI Body Part");
    // Comes last because it needs the collider and the layer found above.
    registerWithScene();
}

// The scene's registry learns which colliders and ragdoll bodies belong to this enemy.
void Noct_AIStateMachine::registerWithScene() {
    GameSceneManager* registry = GameSceneManager::instance();
    if (registry) {
        if (_collider) registry->RegisterAIStateMachine(_collider->instanceId(), this);
        if (_sensorTrigger) registry->RegisterAIStateMachine(_sensorTrigger->instanceId(), this);
    }
    if (!_rootBone) return;
    for (platform::Rigidbody* body : _rootBone->gameObject().getComponentsInChildren<platform::Rigidbody>()) {
        // Bodies that pass are kept in _bodyParts even when the scene has no registry.
        if (!body->enabled() || body->gameObject().layer() != _aiBodyPartLayer) continue;
        _bodyParts.emplace_back(body);
        if (registry) registry->RegisterAIStateMachine(body->instanceId(), this);
    }
}

void Noct_AIStateMachine::start() {
    if (_sensorTrigger) {
        if (auto* sensor = _sensorTrigger->getComponent<Noct_AISensor>()) sensor->setParentStateMachine(this);
        warnIfSensorSharesTheBody();
    }
    // Has to come before the lookup of the starting type. If no state serves that type, none is
    // entered and update returns at once.
    collectStates();
    if (auto it = _states.find(_currentStateType); it != _states.end() && it->second) {
        _currentState = it->second;
        _currentState->OnEnterState();
    }
    if (_animator)
        for (auto* link : _animator->getBehaviours<Noct_AIStateMachineLink>()) link->setStateMachine(this);
}

// The contacts of a sensor on the enemy's own body reach the machine as well, where a target sphere
// anywhere in the sensor's range would count as reached.
void Noct_AIStateMachine::warnIfSensorSharesTheBody() const {
    platform::Rigidbody* sensorBody = _sensorTrigger->attachedRigidbody();
    if (!sensorBody || !_collider || sensorBody != _collider->attachedRigidbody()) return;
    world().log().warning(gameObject().path() +
                          ": the sensor trigger needs a body of its own, apart from the enemy's");
}

// The first state behaviour of each type serves it; later ones of the same type are left alone.
void Noct_AIStateMachine::collectStates() {
    for (Noct_AIState* state : getComponents<Noct_AIState>()) {
        const AIStateType type = state->GetStateType();
        if (_states.contains(type)) continue;
        _states[type] = state;
        state->SetStateMachine(this);
    }
}

void Noct_AIStateMachine::fixedUpdate() {
    // Threats last one physics step; the reports that follow start from empty, infinitely far
    // records.
    VisualThreat.Clear();
    AudioThreat.Clear();
    // A cleared target is skipped so that its distance stays infinite.
    if (_target.type() != AITargetType::None)
        _target.setDistance(Vector3::distance(transform().position(), _target.position()));
    _isTargetReached = false;
}

void Noct_AIStateMachine::update() {
    if (!_currentState) return;
    const AIStateType requested = _currentState->OnUpdate();
    if (requested == _currentStateType) return;
    Noct_AIState* next = nullptr;
    if (auto it = _states.find(requested); it != _states.end()) next = it->second.get();
    // Idle stands in for a type that no state serves; without Idle as well, the current state
    // keeps running.
    if (!next)
        if (auto it = _states.find(AIStateType::Idle); it != _states.end()) next = it->second.get();
    if (next) {
        // The state may have been destroyed by its own update.
        if (_currentState) _currentState->OnExitState();
        // During this call _currentState and _currentStateType still hold the old state.
        next->OnEnterState();
        _currentState = next;
    }
    // Stores the type asked for, not the one serving it. If Idle stands in for a missing Pursuit,
    // this reads Pursuit; when Idle then returns Idle, the types differ and Idle is left and
    // entered once more.
    _currentStateType = requested;
}

void Noct_AIStateMachine::onTriggerEnter(Collider& other) {
    if (!_targetTrigger || &other != _targetTrigger.get()) return;
    _isTargetReached = true;
    if (_currentState) _currentState->OnDestinationReached(true);
}

void Noct_AIStateMachine::onTriggerStay(Collider& other) {
    // Raises the flag again after fixedUpdate lowered it, without repeating the report to the
    // state.
    if (_targetTrigger && &other == _targetTrigger.get()) _isTargetReached = true;
}

void Noct_AIStateMachine::onTriggerExit(Collider& other) {
    if (!_targetTrigger || &other != _targetTrigger.get()) return;
    _isTargetReached = false;
    if (_currentState) _currentState->OnDestinationReached(false);
}

void Noct_AIStateMachine::OnTriggerEvent(AITriggerEventType type, Collider& other) {
    if (_currentState) _currentState->OnTriggerEvent(type, other);
}

void Noct_AIStateMachine::onAnimatorMove() {
    if (_currentState) _currentState->OnAnimatorUpdated();
}

void Noct_AIStateMachine::onAnimatorIk(int /*layerIndex*/) {
    if (_currentState) _currentState->OnAnimatorIKUpdated();
}

// Hits leave the base machine unchanged; a brain that reacts to them overrides this.
void Noct_AIStateMachine::TakeDamage(Vector3 /*position*/, Vector3 /*force*/, int /*damage*/,
                                     platform::Rigidbody* /*bodyPart*/, int /*hitDirection*/) {}

// Lists the scene fields only; the target, the threats and the request counts are runtime data.
SKRAAL_CLASS(Noct_AIStateMachine) {
    c.base<platform::Behaviour>();
    c.field("_currentStateType", &Noct_AIStateMachine::_currentStateType);
    c.field("_rootBone", &Noct_AIStateMachine::_rootBone);
    c.field("_rootBoneAlignment", &Noct_AIStateMachine::_rootBoneAlignment);
    c.field("_targetTrigger", &Noct_AIStateMachine::_targetTrigger);
    c.field("_sensorTrigger", &Noct_AIStateMachine::_sensorTrigger);
    c.field("_waypointNetwork", &Noct_AIStateMachine::_waypointNetwork);
    c.field("_randomPatrol", &Noct_AIStateMachine::_randomPatrol);
    c.field("_currentWaypoint", &Noct_AIStateMachine::_currentWaypoint);
    c.field("_stoppingDistance", &Noct_AIStateMachine::_stoppingDistance);
}
