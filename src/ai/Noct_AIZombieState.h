#pragma once
// The base of the zombie's six states. It is the zombie's perception: every collider its sensor reports
// is classified (the player, a flashlight beam, a sound emitter, food) and the best of each step becomes
// the machine's visual or audio threat; the player and food must also be in view (ColliderIsVisible).
// It also holds the turning helpers the states share.
#include "ai/AITarget.h"
#include "ai/Noct_AIState.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

class Noct_AIZombieStateMachine;

class Noct_AIZombieState : public Noct_AIState {
  public:
    int _playerLayerMask = -1;
    int _bodyPartLayer = -1;
    int _visualLayerMask = -1;
    platform::Ref<Noct_AIZombieStateMachine> _zombieStateMachine;

    void awake() override;
    // Attaches only to a zombie's own machine; any other leaves the state unattached.
    void SetStateMachine(Noct_AIStateMachine* stateMachine) override;
    void OnTriggerEvent(AITriggerEventType eventType, platform::Collider& other) override;
    // Within the field of view, and the nearest thing the sight ray meets belongs to the collider's object;
    // the zombie's own limbs never block its view.
    virtual bool ColliderIsVisible(platform::Collider& other, platform::RaycastHit& hitInfo, int layerMask);

  protected:
    // Writes "Entering <name> State" and, with a zombie machine attached, lets the navigation agent move
    // the zombie while the states turn it. False without a machine.
    bool enterState(const char* name);
    // Slerps the zombie's heading towards a direction at this rate per second, unless root rotation turns it.
    void turnTowards(platform::Vector3 direction, float slerpSpeed);
    // Sets the heading at once, unless root rotation turns the zombie.
    void face(platform::Vector3 direction);
    // From the zombie to its target, level with the zombie.
    platform::Vector3 flatDirectionToTarget() const;
    // Makes a threat the zombie's target.
    void promote(const AITarget& threat);
    void setDestination(platform::Vector3 destination);
    // A navigation agent that has stopped moves again along its path.
    void resumeAgent();
    // -1 or +1, with 0 counted as +1.
    int randomSign();
    // In the inverse-kinematics pass: the head turns towards a target roughly ahead, easing in and out.
    void lookAtTarget(float& currentWeight, float lookAtWeight, float angleThreshold);

  private:
    void perceivePlayer(platform::Collider& other, AITargetType current);
    void perceiveFlashlight(platform::Collider& other);
    void perceiveSound(platform::Collider& other);
    void perceiveFood(platform::Collider& other, AITargetType current);
};
