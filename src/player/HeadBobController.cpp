/*
 * Sways a target pivot with sine waves while the player walks or runs, eases it back to rest when
 * idle, and tilts it for jumps and landings. update() reads _PlayerState each frame and either
 * bobs the pivot directly or starts the reset routine, while JumpStarted() and JumpEnded() start
 * routines of their own. They share one target, so b_JumpCheck holds the bob off during a jump and
 * b_StateChanged records that a reset was started. start() has to run first, because it captures
 * the rest pose that the reset and the landing return to.
 */
#include "player/HeadBobController.h"

#include "core/ComfortSettings.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
template <class Style>
bool movesPosition(Style s) {
    return s == Style::OnlyPosition || s == Style::Both;
}
template <class Style>
bool movesRotation(Style s) {
    return s == Style::OnlyRotation || s == Style::Both;
}
// Each axis has its own speed and amount; a zero in either keeps that axis at 0, and a speed of 2
// repeats about every 3.14 seconds.
platform::Vector3 wave(float t, platform::Vector3 speeds, platform::Vector3 amounts) {
    return {std::sin(t * speeds.x) * amounts.x, std::sin(t * speeds.y) * amounts.y,
            std::sin(t * speeds.z) * amounts.z};
}
}  // namespace

void HeadBobController::start() {
    if (t_Target) {
        v3_InitialTargetEUL = t_Target->localEulerAngles();
        v3_InitialTargetPOS = t_Target->localPosition();
    }
    _PlayerState = PlayerState::Idle;
    // Either gait is enough to set a flag, since one reset serves both: a walk with OnlyPosition
    // and a run with OnlyRotation set both flags.
    b_PositionAffected = movesPosition(_WalkBobStyle) || movesPosition(_RunBobStyle);
    b_RotationAffected = movesRotation(_WalkBobStyle) || movesRotation(_RunBobStyle);
}

HeadBobController::BobSettings HeadBobController::walkSettings() const {
    // The list is positional, so its order has to match BobSettings; swapped position and rotation
    // vectors would still compile.
    return {v3_WALK_POS_Amounts,          v3_WALK_POS_Speeds,          f_WALK_POS_Smooth,
            v3_WALK_EUL_Amounts,          v3_WALK_EUL_Speeds,          f_WALK_EUL_Smooth,
            movesPosition(_WalkBobStyle), movesRotation(_WalkBobStyle)};
}

HeadBobController::BobSettings HeadBobController::runSettings() const {
    return {v3_RUN_POS_Amounts,          v3_RUN_POS_Speeds,          f_RUN_POS_Smooth,
            v3_RUN_EUL_Amounts,          v3_RUN_EUL_Speeds,          f_RUN_EUL_Smooth,
            movesPosition(_RunBobStyle), movesRotation(_RunBobStyle)};
}

void HeadBobController::update() {
    switch (_PlayerState) {
        case PlayerState::Idle:
            // Starts one reset per idle spell; restarting it every frame would begin again from
            // the current pose each time. moving() clears the flag.
            if (!b_StateChanged) {
                stopRoutine(co_Reset);
                b_StateChanged = true;
                co_Reset = startRoutine(IEReset());
            }
            break;
        case PlayerState::Walking:
            moving(walkSettings());
            break;
        case PlayerState::Running:
            moving(runSettings());
            break;
        case PlayerState::OnJump:
            break;
    }
}

void HeadBobController::moving(const BobSettings& settings) {
    if (b_JumpCheck) return;
    if (b_StateChanged) {
        // Without this stop an unfinished reset would keep pulling the pivot to rest while the bob
        // writes it.
        stopRoutine(co_Reset);
        b_StateChanged = false;
    }
    bob(settings);
}

void HeadBobController::bob(const BobSettings& settings) {
    // The player's head bob setting scales the amplitudes; at 0 the pivot is left alone.
    const float scale = ComfortSettings::factor(comfort::HeadBob);
    if (!t_Target || scale <= 0) return;
    const float t = world().time().time();
    const float dt = world().time().deltaTime();
    if (settings.position) {
        const auto p = wave(t, settings.posSpeeds, settings.posAmounts * scale);
        // The lerp covers a share of the remaining gap, so the pivot trails the wave: a posSmooth
        // of 10 and a 0.02 second frame close 0.2 of it.
        t_Target->setLocalPosition(
            platform::Vector3::lerp(t_Target->localPosition(), p, dt * settings.posSmooth));
    }
    if (settings.rotation) {
        const auto r = platform::Quaternion::euler(wave(t, settings.eulSpeeds, settings.eulAmounts * scale));
        t_Target->setLocalRotation(
            platform::Quaternion::slerp(t_Target->localRotation(), r, dt * settings.eulSmooth));
    }
}

platform::Routine HeadBobController::IEReset() {
    if (!t_Target) co_return;
    const auto fromRotation = t_Target->localRotation();
    const auto fromPosition = t_Target->localPosition();
    const auto restRotation = platform::Quaternion::euler(v3_InitialTargetEUL);
    // Here i is progress from the pose captured above, not a share of the remaining gap: at
    // f_ResetSpeed 4 and frames of 0.125 seconds it goes 0.5, 1 and ends, so the reset lasts about
    // 1 / f_ResetSpeed seconds.
    for (float i = 0; i < 1;) {
        i += world().time().deltaTime() * f_ResetSpeed;
        if (b_RotationAffected)
            t_Target->setLocalRotation(platform::Quaternion::slerp(fromRotation, restRotation, i));
        if (b_PositionAffected)
            t_Target->setLocalPosition(platform::Vector3::lerp(fromPosition, v3_InitialTargetPOS, i));
        co_await platform::nextFrame();
    }
    // A completed reset also lifts the jump block, so the bob can resume even if no JumpEnded()
    // came.
    b_JumpCheck = false;
}

// Needs t_Target, which both callers check first. The start rotation is taken once, so the turn
// lasts about 1 / rate seconds however far the target is.
platform::Routine HeadBobController::tiltTo(platform::Quaternion target, float rate) {
    const auto from = t_Target->localRotation();
    for (float i = 0; i < 1;) {
        i += world().time().deltaTime() * rate;
        t_Target->setLocalRotation(platform::Quaternion::slerp(from, target, i));
        co_await platform::nextFrame();
    }
}

void HeadBobController::JumpStarted() {
    // The two jump routines write the same rotation, so starting one stops the other.
    stopRoutine(co_JumpEnd);
    co_JumpStart = startRoutine(IEJumpStart());
}

void HeadBobController::JumpEnded() {
    stopRoutine(co_JumpStart);
    co_JumpEnd = startRoutine(IEJumpEnd());
}

platform::Routine HeadBobController::IEJumpStart() {
    b_JumpCheck = true;
    if (!t_Target) co_return;
    // The target is relative to the present angles, so a jump in mid-bob tilts on from there; a
    // comfort factor of 0 makes it the present rotation.
    const auto target =
        platform::Quaternion::euler(t_Target->localEulerAngles() -
                                    v3_JUMPSTART_MaximumIncrease * ComfortSettings::factor(comfort::HeadBob));
    co_await tiltTo(target, f_JUMPSTART_InterpolationSpeed);
}

platform::Routine HeadBobController::IEJumpEnd() {
    if (t_Target) {
        const float scale = ComfortSettings::factor(comfort::HeadBob);
        // Tilts past the rest angles first, then returns to them; the flag is cleared after both
        // tilts, so the bob waits for the whole landing.
        co_await tiltTo(platform::Quaternion::euler(v3_InitialTargetEUL + v3_JUMPEND_MaximumDecrease * scale),
                        f_JUMPEND_InterpolationSpeed);
        co_await tiltTo(platform::Quaternion::euler(v3_InitialTargetEUL), f_JUMPEND_ResetSpeed);
    }
    b_JumpCheck = false;
}

SKRAAL_CLASS(HeadBobController) {
    c.base<platform::Behaviour>();
    c.field("_SelectSettings", &HeadBobController::_SelectSettings);
    // A value set before start() runs is overwritten with Idle there.
    c.field("_PlayerState", &HeadBobController::_PlayerState);
    c.field("_WalkBobStyle", &HeadBobController::_WalkBobStyle);
    c.field("_RunBobStyle", &HeadBobController::_RunBobStyle);
    c.field("v3_WALK_POS_Amounts", &HeadBobController::v3_WALK_POS_Amounts);
    c.field("v3_WALK_POS_Speeds", &HeadBobController::v3_WALK_POS_Speeds);
    c.field("f_WALK_POS_Smooth", &HeadBobController::f_WALK_POS_Smooth);
    c.field("v3_WALK_EUL_Amounts", &HeadBobController::v3_WALK_EUL_Amounts);
    c.field("v3_WALK_EUL_Speeds", &HeadBobController::v3_WALK_EUL_Speeds);
    c.field("f_WALK_EUL_Smooth", &HeadBobController::f_WALK_EUL_Smooth);
    c.field("v3_RUN_POS_Amounts", &HeadBobController::v3_RUN_POS_Amounts);
    c.field("v3_RUN_POS_Speeds", &HeadBobController::v3_RUN_POS_Speeds);
    c.field("f_RUN_POS_Smooth", &HeadBobController::f_RUN_POS_Smooth);
    c.field("v3_RUN_EUL_Amounts", &HeadBobController::v3_RUN_EUL_Amounts);
    c.field("v3_RUN_EUL_Speeds", &HeadBobController::v3_RUN_EUL_Speeds);
    c.field("f_RUN_EUL_Smooth", &HeadBobController::f_RUN_EUL_Smooth);
    c.field("f_ResetSpeed", &HeadBobController::f_ResetSpeed);
    c.field("t_Target", &HeadBobController::t_Target);
    c.field("v3_JUMPSTART_MaximumIncrease", &HeadBobController::v3_JUMPSTART_MaximumIncrease);
    c.field("f_JUMPSTART_InterpolationSpeed", &HeadBobController::f_JUMPSTART_InterpolationSpeed);
    c.field("v3_JUMPEND_MaximumDecrease", &HeadBobController::v3_JUMPEND_MaximumDecrease);
    c.field("f_JUMPEND_InterpolationSpeed", &HeadBobController::f_JUMPEND_InterpolationSpeed);
    c.field("f_JUMPEND_ResetSpeed", &HeadBobController::f_JUMPEND_ResetSpeed);
    c.field("b_JumpCheck", &HeadBobController::b_JumpCheck);
    c.field("b_StateChanged", &HeadBobController::b_StateChanged);
    c.field("v3_InitialTargetEUL", &HeadBobController::v3_InitialTargetEUL);
    c.field("v3_InitialTargetPOS", &HeadBobController::v3_InitialTargetPOS);
    c.method("JumpStarted", &HeadBobController::JumpStarted);
    c.method("JumpEnded", &HeadBobController::JumpEnded);
}
