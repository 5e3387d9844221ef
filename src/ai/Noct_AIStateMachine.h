#pragma once
// The brain of an enemy, on its root object. It keeps what the enemy perceives (a visual and an audio
// threat, rebuilt every physics step from its sensor's reports), its target and the trigger sphere that
// marks it, the state behaviours of its object with the one that runs, the patrol cursor on its waypoint
// network and the root-motion requests of its animation states. Concrete brains derive from it.
//
// Set-up of an enemy: a kinematic body and the main collider on the root (so it touches the target
// sphere); the sensor sphere on a child with a body of its own, so that the sensor's reports reach the
// sensor and not the root; the target sphere on an object of its own outside the enemy.
#include <map>
#include <vector>

#include "ai/AIBoneAlignmentType.h"
#include "ai/AIStateType.h"
#include "ai/AITarget.h"
#include "ai/AITriggerEventType.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

class Noct_AIState;
class Noct_AIWaypointNetwork;

class Noct_AIStateMachine : public platform::Behaviour {
  public:
    ~Noct_AIStateMachine() override = 0;

    // The best stimuli reported since the last physics step.
    AITarget VisualThreat;
    AITarget AudioThreat;

    platform::Ref<Noct_AIState> _currentState;
    std::map<AIStateType, platform::Ref<Noct_AIState>> _states;
    AITarget _target;
    // Requests of the playing animation states; they may go below 0, and root motion is on above 0.
    int _rootPositionRefCount = 0;
    int _rootRotationRefCount = 0;
    bool _isTargetReached = false;
    // The ragdoll bodies, on layer "AI Body Part".
    std::vector<platform::Ref<platform::Rigidbody>> _bodyParts;
    int _aiBodyPartLayer = -1;
    bool _cinematicEnabled = false;

    // Scene fields.
    // The state entered first; afterwards the type the current state last asked for.
    AIStateType _currentStateType = AIStateType::Idle;
    platform::Ref<platform::Transform> _rootBone;
    AIBoneAlignmentType _rootBoneAlignment = AIBoneAlignmentType::ZAxis;
    platform::Ref<platform::SphereCollider> _targetTrigger;
    platform::Ref<platform::SphereCollider> _sensorTrigger;
    platform::Ref<Noct_AIWaypointNetwork> _waypointNetwork;
    bool _randomPatrol = false;
    // -1 until the first waypoint is chosen.
    int _currentWaypoint = -1;
    // The radius of the target sphere.
    float _stoppingDistance = 1.0f;

    // Of the enemy's own object, taken at creation.
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavMeshAgent> _navAgent;
    platform::Ref<platform::Collider> _collider;
    platform::Ref<platform::Transform> _transform;

    bool isTargetReached() const { return _isTargetReached; }
    platform::Animator* animator() const { return _animator.get(); }
    platform::NavMeshAgent* navAgent() const { return _navAgent.get(); }
    // The sensor sphere in world space; zero without a sensor.
    platform::Vector3 sensorPosition() const;
    float sensorRadius() const;
    bool useRootPosition() const { return _rootPositionRefCount > 0; }
    bool useRootRotation() const { return _rootRotationRefCount > 0; }
    AITargetType targetType() const { return _target.type(); }
    platform::Vector3 targetPosition() const { return _target.position(); }
    // -1 for a target without a collider.
    int targetColliderID() const;
    bool cinematicEnabled() const { return _cinematicEnabled; }
    void setCinematicEnabled(bool enabled) { _cinematicEnabled = enabled; }
    // Set by the player's melee zone while it overlaps the enemy.
    bool inMeleeRange() const { return inMeleeRange_; }
    void setInMeleeRange(bool inRange) { inMeleeRange_ = inRange; }

    // The target sphere, when there is one, moves to the target, takes the stopping distance (or the given
    // radius) and is switched on.
    void SetTarget(AITargetType t, platform::Collider* c, platform::Vector3 p, float d);
    void SetTarget(AITargetType t, platform::Collider* c, platform::Vector3 p, float d, float s);
    // Keeps the record's time.
    void SetTarget(const AITarget& t);
    void ClearTarget();
    // Chooses the first waypoint, or the next one when asked to, and makes it the target; the zero vector
    // when there is no waypoint to go to.
    platform::Vector3 GetWaypointPosition(bool increment);
    void NextWaypoint();
    // Whether the navigation agent moves and turns the enemy.
    void NavAgentControl(bool positionUpdate, bool rotationUpdate);
    void AddRootMotionRequest(int rootPosition, int rootRotation);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    // A report of the sensor, passed to the current state.
    virtual void OnTriggerEvent(AITriggerEventType type, platform::Collider& other);
    void onAnimatorMove() override;
    void onAnimatorIk(int layerIndex) override;
    // A weapon hit; hitDirection 0 measures the side hit, -1 and 1 choose one.
    virtual void TakeDamage(platform::Vector3 position, platform::Vector3 force, int damage,
                            platform::Rigidbody* bodyPart, int hitDirection);
    void onTriggerExit(platform::Collider& other) final;

  private:
    void placeTargetTrigger(float radius);
    void registerWithScene();
    void collectStates();
    void warnIfSensorSharesTheBody() const;

    bool inMeleeRange_ = false;
};
