/*
 * Moves the player on foot and on ladders, plays the step, jump and landing sounds, and turns long
 * drops into damage. The physics step reads the movement axes and Sprint, moves the character,
 * counts steps and sets the camera height; the frame step catches the jump press, tracks falls and
 * landings and does the climbing. They share their flags: m_onLadder, set by the trigger
 * callbacks, hands movement over to the frame step, while m_Jump carries a press to the physics
 * step. The required companions must be found in start first, because both steps use them
 * unchecked.
 */
#include "player/FirstPersonController.h"

#include <cmath>
#include <string>

#include "core/ComfortSettings.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/HeadBobController.h"
#include "player/Noct_Hiding.h"
#include "player/Noct_PlayerHealth.h"

using platform::Vector3;

namespace {
// In units of the step cycle, not seconds: land adds it to m_StepCycle.
constexpr float kLandingStepDelay = 0.5f;
constexpr float kPushFactor = 0.1f;
constexpr float kFallCameraSeconds = 0.15f;
// Goes to the health script as it is; the rounding in ApplyFallingDamage would turn it into 0.
constexpr float kWaterDamagePerStep = 0.25f;

bool moving(Vector3 velocity) {
    return velocity.sqrMagnitude() > 0;
}
}  // namespace

void FirstPersonController::onEnable() {
    world().input().setCursorLocked(true);
    world().input().setCursorVisible(false);
}

void FirstPersonController::onDisable() {
    world().input().setCursorLocked(false);
    world().input().setCursorVisible(true);
}

void FirstPersonController::start() {
    if (!takeCompanions()) return;
    // The camera's resting height, to which updateCameraPosition returns whenever the player
    // stands still or is in the air.
    m_OriginalCameraPosition = m_Camera->transform().localPosition();
    if (m_UseFovKick) m_FovKick.setup(*m_Camera);
    m_StepCycle = 0;
    m_NextStep = 0;
    m_Jumping = false;
    // Copied once, so a later change of the health script's multiplier does not reach the falls.
    fallDamageMultiplier = healthScript->FallingDamageMultiplier;
}

// The level puts the companions on the player; a rig without them is refused with one line, not run.
bool FirstPersonController::takeCompanions() {
    rigbody = getComponent<platform::Rigidbody>();
    m_CharacterController = getComponent<platform::CharacterController>();
    // Optional, so it is missing from the list below and tested for null at each use.
    hbScript = getComponentInChildren<HeadBobController>();
    m_Camera = platform::Camera::main();
    m_AudioSource = getComponent<platform::AudioSource>();
    healthScript = getComponent<Noct_PlayerHealth>();
    hiding_ = getComponent<Noct_Hiding>();
    std::string missing;
    // Collects every gap before reporting: without a Rigidbody and a Noct_Hiding the line ends in
    // "a Rigidbody, a Noct_Hiding".
    auto need = [&missing](bool present, const char* what) {
        if (!present) missing += missing.empty() ? what : std::string(", ") + what;
    };
    need(rigbody, "a Rigidbody");
    need(m_CharacterController, "a CharacterController");
    need(m_AudioSource, "an AudioSource");
    need(healthScript, "a Noct_PlayerHealth");
    need(hiding_, "a Noct_Hiding");
    need(m_Camera, "a main camera in the scene");
    if (missing.empty()) return true;
    world().log().error("FirstPersonController on " + gameObject().path() + " needs " + missing, this);
    setEnabled(false);
    return false;
}

// Lasts until the next physics step, which sets both flags from the Sprint button again.
void FirstPersonController::run(bool canRun) {
    m_CanRun = canRun;
    isRunning = canRun;
}

// ---- Physics step: input, ground move, step cycle, camera height.

void FirstPersonController::fixedUpdate() {
    const float dt = world().time().fixedDeltaTime();
    m_JumpBob.advance(dt);
    platform::Input& input = world().input();
    const bool sprint = input.button("Sprint");
    const bool wasWalking = m_IsWalking;
    m_IsWalking = !sprint;
    const float speed = sprint ? m_RunSpeed : m_WalkSpeed;
    m_CanRun = sprint;
    isRunning = sprint;
    m_Input = {input.axis("Horizontal"), input.axis("Vertical")};
    // Only shortens: a diagonal (1, 1) becomes about (0.71, 0.71), while a half-pushed stick keeps
    // its smaller values.
    if (m_Input.sqrMagnitude() > 1) m_Input = m_Input.normalized();
    // Needs the state from before this step: the kick belongs to the change between walking and
    // sprinting, not to every step spent in either.
    if (m_IsWalking != wasWalking && m_UseFovKick && moving(m_CharacterController->velocity()))
        startFovKick();

    // On a ladder ladderUpdate does the moving; the ground move would add gravity and a second
    // move on top of it.
    if (!m_onLadder) {
        moveOnGround(speed, dt);
        progressStepCycle(speed, dt);
    }
    updateCameraPosition();
}

// Starting a kick ends every other sequence of the controller (the landing dip and bob included); a dip
// cut short still gives the head bob back, or it would stay off until the next landing.
void FirstPersonController::startFovKick() {
    stopAllRoutines();
    m_JumpBob.stop();
    if (landingDip_) endLandingDip();
    // m_IsWalking already holds the new state here, so walking means the sprint has just ended.
    startRoutine(m_IsWalking ? m_FovKick.kickDown() : m_FovKick.kickUp());
}

void FirstPersonController::moveOnGround(float speed, float dt) {
    platform::Transform& body = transform();
    const Vector3 desired = body.forward() * m_Input.y + body.right() * m_Input.x;
    platform::CharacterController& mover = *m_CharacterController;
    // Walk along the surface underneath; with nothing underneath the move stays as wanted. The probe
    // starts inside the player's own capsule, which it passes through.
    platform::RaycastHit ground;
    world().physics().sphereCast(body.position(), mover.radius(), Vector3::down(), ground, mover.height() / 2,
                                 platform::layers::kEverything, platform::QueryTriggerInteraction::Ignore,
                                 ownColliders());
    // Normalised after the projection, so a half-pushed stick still gives full speed. Only x and z
    // are used below, which slows the player on slopes: straight up a 60 degree slope the
    // horizontal part is 0.5, half of speed.
    const Vector3 along = Vector3::projectOnPlane(desired, ground.normal).normalized();
    m_MoveDir.x = along.x * speed;
    m_MoveDir.z = along.z * speed;

    if (mover.isGrounded()) {
        // A steady downward push keeps the character in contact with the ground when it walks
        // downhill; a jump replaces it below.
        m_MoveDir.y = -m_StickToGroundForce;
        // A press made in the air stays set until this branch runs, so the player jumps on
        // touching the ground.
        if (m_Jump) {
            m_MoveDir.y = m_JumpSpeed;
            if (m_JumpSound) m_AudioSource->playOneShot(m_JumpSound, jump_land_volume);
            m_Jumping = true;
            m_Jump = false;
        }
    } else {
        // x and z are written afresh each step but y carries over, so the fall speeds up: with
        // gravity -10, a multiplier of 2 and a step of 0.02, y drops by 0.4 a step.
        m_MoveDir += world().physics().gravity() * m_GravityMultiplier * dt;
    }
    // The flags are kept for onControllerColliderHit, which decides by them whether to push.
    m_CollisionFlags = mover.move(m_MoveDir * dt);
}

// Collected again only when something below the rig changed (a weapon drawn, a part added or taken off).
const std::vector<platform::Collider*>& FirstPersonController::ownColliders() {
    const platform::GameObject& rig = gameObject();
    // The list holds plain pointers, so it may be used only while the version matches. The known
    // flag forces the first collection, whatever version the rig starts with.
    if (!ownCollidersKnown_ || rig.hierarchyVersion() != ownCollidersVersion_) {
        ownColliders_ = rig.getComponentsInChildren<platform::Collider>();
        ownCollidersVersion_ = rig.hierarchyVersion();
        ownCollidersKnown_ = true;
    }
    return ownColliders_;
}

// Adds distance really covered and intended speed together: walking at 5 with a velocity of 5 adds
// 10 a second, so an interval of 5 gives two steps a second. Without movement input the cycle
// stands still, even if the player is being carried along.
void FirstPersonController::progressStepCycle(float speed, float dt) {
    const Vector3 velocity = m_CharacterController->velocity();
    if (moving(velocity) && (m_Input.x != 0 || m_Input.y != 0))
        m_StepCycle += (velocity.magnitude() + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)) * dt;
    if (!(m_StepCycle > m_NextStep)) return;
    // Counted from the cycle as it is now, so any overshoot is dropped. The mark moves even when
    // no sound follows, as in the air.
    m_NextStep = m_StepCycle + m_StepInterval;
    playFootStepAudio();
}

// Never the same clip twice in a row: the clip played swaps places with the first one.
void FirstPersonController::playFootStepAudio() {
    // The draw leaves out index 0, where the last clip played is kept, so at least two clips are
    // needed. With A, B, C and a draw of 2, C plays and the list becomes C, B, A; the next step
    // can only be B or A.
    if (!m_CharacterController->isGrounded() || m_FootstepSounds.size() < 2) return;
    const int n = world().random().range(1, static_cast<int>(m_FootstepSounds.size()));
    const auto i = static_cast<std::size_t>(n);
    platform::AudioClip* played = m_FootstepSounds[i];
    m_AudioSource->playOneShot(played, footstep_volume);
    m_FootstepSounds[i] = m_FootstepSounds[0];
    m_FootstepSounds[0] = played;
}

void FirstPersonController::updateCameraPosition() {
    platform::Transform& camera = m_Camera->transform();
    Vector3 position = camera.localPosition();
    const bool walkingOnGround =
        moving(m_CharacterController->velocity()) && m_CharacterController->isGrounded();
    // While walking, the height the camera already has is kept, so movement given to it elsewhere
    // is not undone. Otherwise it starts from the resting height: 0.8 with a bob offset of 0.1 and
    // a setting of 0.5 gives 0.75.
    position.y = (walkingOnGround ? position.y : m_OriginalCameraPosition.y) -
                 m_JumpBob.offset() * ComfortSettings::factor(comfort::HeadBob);
    camera.setLocalPosition(position);
}

// ---- Frame: flags, falls, landing, ladders.

void FirstPersonController::update() {
    const bool grounded = m_CharacterController->isGrounded();
    Backwards = m_Input.y < 0;
    applyRunningRules();
    trackFall(grounded);
    updateRunning();
    // Caught here because a button is down for one frame only, and a frame may pass without a
    // physics step. Once set it is not read again until the jump uses it up.
    if (!m_Jump && !m_onLadder) m_Jump = world().input().buttonDown("Jump");
    land(grounded);
    m_PreviouslyGrounded = grounded;
    if (!m_onLadder) {
        LadderObject = nullptr;
        rigbody->setUseGravity(true);
        // Kinematic on the ground and on the ladder alike: the CharacterController moves the
        // player, not the forces on the body.
        rigbody->setIsKinematic(true);
    } else {
        rigbody->setUseGravity(false);
        rigbody->setIsKinematic(true);
        ladderUpdate();
    }
}

void FirstPersonController::lateUpdate() {
    // Runs after update, so the next trackFall can compare its new position with this frame's and
    // tell rising from falling.
    lastPosition = currentPosition;
}

void FirstPersonController::applyRunningRules() {
    // The physics step sets both flags from the button alone; here they are taken back where
    // running is not allowed.
    if (m_onLadder || falling || hiding_->Hiding) {
        m_CanRun = false;
        isRunning = false;
    } else if (!m_CanRun) {
        isRunning = false;
    }
}

void FirstPersonController::trackFall(bool grounded) {
    if (grounded && falling) {
        // currentPosition is written only in the air, so this measures to the last airborne frame:
        // from a highest point of 10 to 6.2 the drop is 3.8.
        fallDistance = highestPoint - currentPosition.y;
        falling = false;
        fallingDamageThreshold = normalFDTreshold;
        // Past the threshold the whole drop counts, not just the part above it. applyDam is off
        // while a ladder is held.
        if (fallDistance > normalFDTreshold && applyDam) ApplyFallingDamage(fallDistance);
        platform::Random& random = world().random();
        const float roll = random.range(-1.0f, 1.0f);
        const float rollItem = random.range(-0.5f, 0.5f);
        // The head bob setting scales the landing dip too; the draws above are made at every setting.
        const float dip = ComfortSettings::factor(comfort::HeadBob);
        startRoutine(FallCamera(Vector3{7, roll, 0} * dip, Vector3{3, rollItem, 0} * dip, kFallCameraSeconds),
                     "FallCamera");
    }
    if (grounded) return;
    currentPosition = transform().position();
    // Off for the time in the air; endLandingDip switches it on again.
    if (hbScript) hbScript->setEnabled(false);
    // A rising jump keeps moving the start of the fall up.
    if (lastPosition.y < currentPosition.y && !m_onLadder) {
        falling = true;
        highestPoint = currentPosition.y;
    }
    // Without a rise, as when walking off an edge, the first airborne frame is the start of the
    // fall.
    if (!falling && !m_onLadder) {
        falling = true;
        highestPoint = currentPosition.y;
    }
}

void FirstPersonController::updateRunning() {
    const bool sprint = world().input().button("Sprint");
    // Holding Sprint is not enough: a player blocked by a wall has no velocity and does not count
    // as running.
    if (!moving(m_CharacterController->velocity()) || !sprint)
        isRunning = false;
    else if (m_CanRun)
        isRunning = true;
}

void FirstPersonController::land(bool grounded) {
    if (!m_PreviouslyGrounded && grounded && !m_onLadder) {
        m_JumpBob.start();
        if (m_LandSound) m_AudioSource->playOneShot(m_LandSound, jump_land_volume);
        // Pushes the next footstep back so that it does not sound together with the landing.
        m_NextStep = m_StepCycle + kLandingStepDelay;
        m_MoveDir.y = 0;
        // Until this is cleared, it keeps the edge rule below from wiping out a jump's upward
        // speed.
        m_Jumping = false;
    }
    // Walked off an edge: fall from rest rather than with the stick-to-ground speed.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;
}

void FirstPersonController::ladderUpdate() {
    platform::Input& input = world().input();
    const float h = input.axis("Horizontal");
    const float v = input.axis("Vertical");
    // The upward part of the view direction, from -1 straight down to 1 straight up. With a
    // threshold of -0.4, looking 45 degrees down gives -0.71 and reverses the climb.
    CamRot = m_Camera->transform().forward().y;
    // Pushing forward while looking down steeply climbs down.
    const Vector3 climb = climbDirection.normalized() * v * (CamRot > climbDownThreshold ? 1.0f : -1.0f);
    // Forward input counts here as well as in climb, so a player facing the ladder presses against
    // it and walks on at the top.
    lateralMove = transform().transformDirection({h, 0, v});
    ladderMovement = climb + lateralMove;
    m_CharacterController->move(ladderMovement * climbSpeed * world().time().deltaTime());

    const float now = world().time().time();
    // Sounds only at full forward input, and at most once per climbRate seconds.
    if (v == 1 && !m_AudioSource->isPlaying() && now >= playTime && !m_LadderSounds.empty()) {
        const int n = world().random().range(0, static_cast<int>(m_LadderSounds.size()));
        m_AudioSource->playOneShot(m_LadderSounds[static_cast<std::size_t>(n)], 1.0f);
        playTime = now + climbRate;
    }
    // Dropping off: the same ladder cannot be grabbed again until its volume is left.
    if (input.buttonDown("Jump")) {
        LadderObject = nullptr;
        m_onLadder = false;
        useLadder = false;
    }
}

// ---- Falls.

void FirstPersonController::ApplyFallingDamage(float height) {
    // Nearest integer, ties to even (the default rounding mode).
    const auto damage = static_cast<int>(std::nearbyint(fallDamageMultiplier * height));
    // Whole points by now: with a multiplier of 1, a drop of 2.5 costs 2 and one of 3.5 costs 4.
    healthScript->FallingDamage(static_cast<float>(damage));
}

// Turns the camera pivot by d and the item pivot by dw over ta seconds, relative to where they
// stand at the start, and leaves them there. With ta 0.15 and frames of 0.06 s, t runs 0.4, 0.8,
// 1.2 and the loop ends.
platform::Routine FirstPersonController::FallCamera(Vector3 d, Vector3 dw, float ta) {
    platform::Transform* pivot = fallEffect.get();
    platform::Transform* itemPivot = fallEffectItem.get();
    const platform::Quaternion s = pivot ? pivot->localRotation() : platform::Quaternion{};
    const platform::Quaternion sw = itemPivot ? itemPivot->localRotation() : platform::Quaternion{};
    const platform::Quaternion e = s * platform::Quaternion::euler(d);
    const platform::Quaternion ew = sw * platform::Quaternion::euler(dw);
    const float r = 1 / ta;
    float t = 0;
    // Tells startFovKick that a dip is under way, since a stopped routine does not reach the call
    // at its end.
    landingDip_ = true;
    while (t < 1) {
        t += world().time().deltaTime() * r;
        // Looked up again every frame, as a pivot may be destroyed while the routine waits.
        if (auto* p = fallEffect.get()) p->setLocalRotation(platform::Quaternion::slerp(s, e, t));
        if (auto* p = fallEffectItem.get()) p->setLocalRotation(platform::Quaternion::slerp(sw, ew, t));
        co_await platform::nextFrame();
    }
    endLandingDip();
}

void FirstPersonController::endLandingDip() {
    landingDip_ = false;
    if (hbScript) hbScript->setEnabled(true);
}

// ---- Volumes and contacts.

void FirstPersonController::onTriggerEnter(platform::Collider& other) {
    // The safe building's doors carry these volumes: walking in sets the flag, walking out clears it.
    if (other.compareTag("Door")) safeArea = !safeArea;
}

void FirstPersonController::onTriggerStay(platform::Collider& other) {
    // Tested on every stay, not only on entry; useLadder is what keeps a player who jumped off
    // from being caught again at once.
    if (other.compareTag("Ladder") && useLadder) {
        LadderObject = &other.gameObject();
        m_onLadder = true;
        applyDam = false;
    }
    if (other.compareTag("water")) healthScript->FallingDamage(kWaterDamagePerStep);
}

void FirstPersonController::onTriggerExit(platform::Collider& other) {
    if (!other.compareTag("Ladder")) return;
    useLadder = true;
    m_onLadder = false;
    // Only leaving the volume restores this: a player who jumps off and lands still inside it
    // takes no fall damage.
    applyDam = true;
}

void FirstPersonController::onControllerColliderHit(const platform::ControllerColliderHit& hit) {
    // Touching nothing but the floor pushes nothing, so standing on a loose body does not shove
    // it.
    if (m_CollisionFlags == platform::CollisionFlags::Below || !hit.collider) return;
    platform::Rigidbody* body = hit.collider->attachedRigidbody();
    if (!body || body->isKinematic()) return;
    // An impulse does not allow for mass: a velocity of 5 gives 0.5, which moves a light body more
    // than a heavy one.
    body->addForceAtPosition(m_CharacterController->velocity() * kPushFactor, hit.point,
                             platform::ForceMode::Impulse);
}

// Registers the tunable fields and a few starting states under fixed names. Passing state such as
// falling, m_onLadder and landingDip_ is left out.
SKRAAL_CLASS(FirstPersonController) {
    c.base<platform::Behaviour>();
    c.field("m_IsWalking", &FirstPersonController::m_IsWalking);
    c.field("m_WalkSpeed", &FirstPersonController::m_WalkSpeed);
    c.field("m_RunSpeed", &FirstPersonController::m_RunSpeed);
    c.field("climbSpeed", &FirstPersonController::climbSpeed);
    c.field("climbRate", &FirstPersonController::climbRate);
    c.field("climbDownThreshold", &FirstPersonController::climbDownThreshold);
    c.field("m_RunstepLenghten", &FirstPersonController::m_RunstepLenghten);
    c.field("m_JumpSpeed", &FirstPersonController::m_JumpSpeed);
    c.field("m_StickToGroundForce", &FirstPersonController::m_StickToGroundForce);
    c.field("m_GravityMultiplier", &FirstPersonController::m_GravityMultiplier);
    c.field("m_UseFovKick", &FirstPersonController::m_UseFovKick);
    c.field("m_FovKick", &FirstPersonController::m_FovKick);
    c.field("m_JumpBob", &FirstPersonController::m_JumpBob);
    c.field("m_StepInterval", &FirstPersonController::m_StepInterval);
    c.field("m_FootstepSounds", &FirstPersonController::m_FootstepSounds);
    c.field("m_LadderSounds", &FirstPersonController::m_LadderSounds);
    c.field("footstep_volume", &FirstPersonController::footstep_volume);
    c.field("jump_land_volume", &FirstPersonController::jump_land_volume);
    c.field("m_JumpSound", &FirstPersonController::m_JumpSound);
    c.field("m_LandSound", &FirstPersonController::m_LandSound);
    c.field("isRunning", &FirstPersonController::isRunning);
    c.field("m_CanRun", &FirstPersonController::m_CanRun);
    c.field("applyDam", &FirstPersonController::applyDam);
    c.field("normalFDTreshold", &FirstPersonController::normalFDTreshold);
    c.field("fallEffect", &FirstPersonController::fallEffect);
    c.field("fallEffectItem", &FirstPersonController::fallEffectItem);
    c.field("useLadder", &FirstPersonController::useLadder);
    c.field("climbDirection", &FirstPersonController::climbDirection);
    c.field("safeArea", &FirstPersonController::safeArea);
    c.method("run", &FirstPersonController::run);
}
