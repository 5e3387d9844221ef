#pragma once
// The zombie's brain, on its root object: its senses (field of view, sight, hearing), its body (health,
// separately damaged upper and lower body, crawling once the legs are broken), its hunger, and what a
// weapon hit does to it: a flinch, or a collapse into a ragdoll that lies a while, gets back up and blends
// into animation again. Every frame it hands its values to the animator and keeps an optional floating
// read-out of its damage.
#include <limits>
#include <vector>

#include "ai/AIBoneControlType.h"
#include "ai/BodyPartSnapshot.h"
#include "ai/Noct_AIStateMachine.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"

class Noct_AIZombieStateMachine : public Noct_AIStateMachine {
  public:
    // Senses. The field of view is the full cone angle; sight is a fraction of the sensor radius, and also
    // the strongest flashlight aggravation that is noticed.
    float _fov = 50;
    float _sight = 0.5f;
    float _hearing = 1.0f;
    float _aggression = 0.5f;
    // Body. Only head hits take health.
    int _health = 100;
    int _lowerBodyDamage = 0;
    int _upperBodyDamage = 0;
    int _crawlThreshold = 90;
    float _intelligence = 0.5f;
    // Hunger: 1 is fed.
    float _satisfaction = 1.0f;
    float _replenishRate = 0.5f;
    float _depletionRate = 0.1f;
    // Getting up.
    float _reanimationBlendTime = 1.5f;
    float _reanimationWaitTime = 3.0f;
    // What counts as ground when a ragdoll gets up.
    platform::LayerMask _geometryLayers;

    // What the states ask of the animator.
    int _seeking = 0;
    bool _feeding = false;
    bool _crawling = false;
    int _attackType = 0;
    float _speed = 0;

    AIBoneControlType _boneControlType = AIBoneControlType::Animated;
    std::vector<BodyPartSnapshot> _bodyPartSnapShots;
    float _ragdollEndTime = std::numeric_limits<float>::lowest();
    platform::Vector3 _ragdollHipPosition{};
    platform::Vector3 _ragdollFeetPosition{};
    platform::Vector3 _ragdollHeadPosition{};
    platform::RoutineHandle _reanimationSequence;
    // After lying, the root is placed under the body for this long before the blend starts.
    float _animatorTransitionTime = 0.1f;

    const int _speedHash = platform::Animator::stringToHash("Speed");
    const int _feedingHash = platform::Animator::stringToHash("Feeding");
    const int _seekingHash = platform::Animator::stringToHash("Seeking");
    const int _attackHash = platform::Animator::stringToHash("Attack");
    const int _crawlingHash = platform::Animator::stringToHash("Crawling");
    const int _hitTriggerHash = platform::Animator::stringToHash("Hit");
    const int _hitTypeHash = platform::Animator::stringToHash("HitType");
    const int _lowerBodyDamageHash = platform::Animator::stringToHash("Lower Body Damage");
    const int _upperBodyDamageHash = platform::Animator::stringToHash("Upper Body Damage");
    const int _reanimateFromBackHash = platform::Animator::stringToHash("Reanimate From Back");
    const int _reanimateFromFrontHash = platform::Animator::stringToHash("Reanimate From Front");
    const int _stateHash = platform::Animator::stringToHash("State");

    platform::Ref<platform::GameObject> Player;
    float distance = 0;
    // Set by a crippling or killing hit; from then on every hit knocks the zombie down.
    bool shouldRagdoll = false;

    // The floating damage read-out.
    bool ShowDamageCanvas = false;
    float distanceToShow = 0;
    platform::Ref<platform::GameObject> DamageCanvas;
    platform::Ref<platform::Text> headDamageText;
    platform::Ref<platform::Text> lowerDamageText;
    platform::Ref<platform::Text> upperDamageText;

    float replenishRate() const { return _replenishRate; }
    float fov() const { return _fov; }
    float hearing() const { return _hearing; }
    float sight() const { return _sight; }
    bool crawling() const { return _crawling; }
    float intelligence() const { return _intelligence; }
    bool isCrawling() const { return _lowerBodyDamage >= _crawlThreshold; }
    float satisfaction() const { return _satisfaction; }
    void setSatisfaction(float value) { _satisfaction = value; }
    float aggression() const { return _aggression; }
    void setAggression(float value) { _aggression = value; }
    int health() const { return _health; }
    void setHealth(int value) { _health = value; }
    int attackType() const { return _attackType; }
    void setAttackType(int value) { _attackType = value; }
    bool feeding() const { return _feeding; }
    void setFeeding(bool value) { _feeding = value; }
    int seeking() const { return _seeking; }
    void setSeeking(int value) { _seeking = value; }
    float speed() const { return _speed; }
    void setSpeed(float value) { _speed = value; }

    void start() override;
    void update() override;
    // Blends a zombie that is getting up from its ragdoll pose into the animation.
    void lateUpdate() override;
    void TakeDamage(platform::Vector3 position, platform::Vector3 force, int damage,
                    platform::Rigidbody* bodyPart, int hitDirection) override;

    void UpdateAnimatorDamage();
    // Lies still for the wait, then starts to get up.
    platform::Routine Reanimate();

  private:
    // Takes a hit's damage by the body part's tag; a standing zombie also learns whether it must fall.
    void damageBodyPart(const platform::Rigidbody& bodyPart, int damage, bool standing);
    void flinch(platform::Vector3 position, const platform::Rigidbody& bodyPart, int hitDirection);
    void becomeRagdoll(platform::Vector3 force, platform::Rigidbody* bodyPart);
    void restartReanimation();
    void setBodyPartsKinematic(bool kinematic);
    void placeRootUnderRagdoll();
    void blendBonesIntoAnimation(float blend);
    void finishGettingUp();
    void updateDamageCanvas();
    platform::Vector3 feetMidpoint() const;
    platform::Vector3 headPosition() const;
};
