#pragma once
// The player's body: walking and running with a jump and gravity, ladders, falls that hurt, the landing
// dip of the camera, footstep, jump, landing and ladder sounds, the rules that allow running, and the
// safe-area flag the roaming monster reads. Ground movement and the step cycle run in the physics step;
// flags, landings, ladders and fall tracking run every frame.
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/FovKick.h"
#include "player/LandingBob.h"

class HeadBobController;
class Noct_Hiding;
class Noct_PlayerHealth;

class FirstPersonController : public platform::Behaviour {
  public:
    // True while "Sprint" is not held; rewritten every physics step.
    bool m_IsWalking = false;
    // Replaced by the ground type under the player.
    float m_WalkSpeed = 5;
    float m_RunSpeed = 10;
    float climbSpeed = 3;
    // Least seconds between two ladder sounds.
    float climbRate = 0.5f;
    // Camera-forward height at or below which pushing forward on a ladder climbs down.
    float climbDownThreshold = -0.4f;
    // Step-cycle multiplier of the speed while running.
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 5;
    float m_StickToGroundForce = 10;
    float m_GravityMultiplier = 2;
    bool m_UseFovKick = false;
    FovKick m_FovKick;
    LandingBob m_JumpBob;
    // Step-cycle distance between two footsteps.
    float m_StepInterval = 5;
    // Replaced by the ground type; needs at least two clips.
    std::vector<platform::AudioClip*> m_FootstepSounds;
    std::vector<platform::AudioClip*> m_LadderSounds;
    float footstep_volume = 1;
    float jump_land_volume = 1;
    platform::AudioClip* m_JumpSound = nullptr;
    platform::AudioClip* m_LandSound = nullptr;
    platform::Ref<platform::Camera> m_Camera;
    // A jump is requested.
    bool m_Jump = false;
    // (Horizontal, Vertical) of the last physics step.
    platform::Vector2 m_Input;
    // The velocity of the physics-step move.
    platform::Vector3 m_MoveDir;
    platform::Ref<platform::CharacterController> m_CharacterController;
    // Sides touched by the last move.
    platform::CollisionFlags m_CollisionFlags = platform::CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    platform::Vector3 m_OriginalCameraPosition;
    float m_StepCycle = 0;
    float m_NextStep = 0;
    bool m_Jumping = false;
    platform::Ref<platform::AudioSource> m_AudioSource;
    // Really running: read by the weapons and the camera states.
    bool isRunning = false;
    bool m_CanRun = false;
    // The last vertical input was negative.
    bool Backwards = false;
    // Height of the last completed fall.
    float fallDistance = 0;
    bool falling = false;
    // Falls may hurt; false while on a ladder.
    bool applyDam = true;
    float fallingDamageThreshold = 0;
    // Damage per unit of fall height, copied from the health at start.
    float fallDamageMultiplier = 0;
    platform::Vector3 currentPosition;
    platform::Vector3 lastPosition;
    // Height where the current fall started.
    float highestPoint = 0;
    // Falls higher than this hurt.
    float normalFDTreshold = 5;
    platform::Ref<Noct_PlayerHealth> healthScript;
    // The camera pivot and the held-item pivot, tilted by the landing dip.
    platform::Ref<platform::Transform> fallEffect;
    platform::Ref<platform::Transform> fallEffectItem;
    platform::Ref<HeadBobController> hbScript;
    bool m_onLadder = false;
    bool useLadder = true;
    platform::Vector3 climbDirection{0, 1, 0};
    platform::Vector3 lateralMove;
    platform::Vector3 ladderMovement;
    platform::Ref<platform::Rigidbody> rigbody;
    platform::Ref<platform::GameObject> LadderObject;
    // Height component of the camera's forward direction.
    float CamRot = 0;
    // Time before which no ladder sound plays.
    float playTime = 0;
    // Inside the safe building; read by the roaming monster.
    bool safeArea = false;

    bool CanRun() const { return m_CanRun; }
    void setCanRun(bool canRun) { m_CanRun = canRun; }
    // Bound to an on-screen button.
    void run(bool canRun);
    void ApplyFallingDamage(float height);
    // Tilts the two pivots by Euler angles d and dw over ta seconds, then lets the head bob run again.
    platform::Routine FallCamera(platform::Vector3 d, platform::Vector3 dw, float ta);

    // The first-person look holds the mouse while the controller runs; whatever stops it (the pause menu,
    // the inventory, a note) leaves the pointer free for its panel.
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onControllerColliderHit(const platform::ControllerColliderHit& hit) override;

    // The colliders of the rig and everything active below it, which probes from the player leave
    // out; collected again only when something below the rig changed.
    const std::vector<platform::Collider*>& ownColliders();

  private:
    bool takeCompanions();
    void startFovKick();
    void moveOnGround(float speed, float dt);
    void progressStepCycle(float speed, float dt);
    void playFootStepAudio();
    void updateCameraPosition();
    void applyRunningRules();
    void trackFall(bool grounded);
    void updateRunning();
    void land(bool grounded);
    void ladderUpdate();
    void endLandingDip();
    // A landing dip runs; the head bob is off until it ends.
    bool landingDip_ = false;
    platform::Ref<Noct_Hiding> hiding_;
    std::vector<platform::Collider*> ownColliders_;
    unsigned ownCollidersVersion_ = 0;
    bool ownCollidersKnown_ = false;
};
