#pragma once
// The walking and running head bob of the camera pivot, the tilts at take-off and landing, and the
// return to rest once per stop. The pivot's rest pose is its local origin.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

// Which group of settings the level designer edits; no effect in play.
enum class SelectSettings : std::int32_t { WalkSettings = 0, RunSettings = 1, JumpSettings = 2 };
enum class PlayerState : std::int32_t { Idle = 0, Walking = 1, Running = 2, OnJump = 3 };
// What the bob moves.
enum class WalkBobStyle : std::int32_t { OnlyPosition = 0, OnlyRotation = 1, Both = 2 };
enum class RunBobStyle : std::int32_t { OnlyPosition = 0, OnlyRotation = 1, Both = 2 };

template <>
struct platform::EnumNames<SelectSettings> {
    static constexpr std::string_view names[] = {"WalkSettings", "RunSettings", "JumpSettings"};
};
template <>
struct platform::EnumNames<PlayerState> {
    static constexpr std::string_view names[] = {"Idle", "Walking", "Running", "OnJump"};
};
template <>
struct platform::EnumNames<WalkBobStyle> {
    static constexpr std::string_view names[] = {"OnlyPosition", "OnlyRotation", "Both"};
};
template <>
struct platform::EnumNames<RunBobStyle> {
    static constexpr std::string_view names[] = {"OnlyPosition", "OnlyRotation", "Both"};
};

class HeadBobController : public platform::Behaviour {
  public:
    SelectSettings _SelectSettings = SelectSettings::WalkSettings;
    // Set by the camera states.
    PlayerState _PlayerState = PlayerState::Idle;
    WalkBobStyle _WalkBobStyle = WalkBobStyle::OnlyPosition;
    RunBobStyle _RunBobStyle = RunBobStyle::OnlyPosition;
    // Amplitudes and angular speeds per axis; the rotation ones in degrees.
    platform::Vector3 v3_WALK_POS_Amounts{}, v3_WALK_POS_Speeds{};
    float f_WALK_POS_Smooth = 0;
    platform::Vector3 v3_WALK_EUL_Amounts{}, v3_WALK_EUL_Speeds{};
    float f_WALK_EUL_Smooth = 0;
    platform::Vector3 v3_RUN_POS_Amounts{}, v3_RUN_POS_Speeds{};
    float f_RUN_POS_Smooth = 0;
    platform::Vector3 v3_RUN_EUL_Amounts{}, v3_RUN_EUL_Speeds{};
    float f_RUN_EUL_Smooth = 0;
    // Rate of the return to rest.
    float f_ResetSpeed = 0;
    // The pivot that bobs.
    platform::Ref<platform::Transform> t_Target;
    // Degrees taken off at take-off, and the rate.
    platform::Vector3 v3_JUMPSTART_MaximumIncrease{};
    float f_JUMPSTART_InterpolationSpeed = 0;
    // Degrees added at landing, the rate, and the rate back to rest.
    platform::Vector3 v3_JUMPEND_MaximumDecrease{};
    float f_JUMPEND_InterpolationSpeed = 0;
    float f_JUMPEND_ResetSpeed = 0;
    // A jump tilt runs; the bob pauses.
    bool b_JumpCheck = false;
    // The return to rest of this stop has been started.
    bool b_StateChanged = false;
    // Some style bobs the position / the rotation; the reset restores those.
    bool b_PositionAffected = false;
    bool b_RotationAffected = false;
    platform::RoutineHandle co_JumpStart, co_JumpEnd, co_Reset;
    // Rest pose of the pivot, taken at start.
    platform::Vector3 v3_InitialTargetEUL{};
    platform::Vector3 v3_InitialTargetPOS{};

    void JumpStarted();
    void JumpEnded();

    platform::Routine IEReset();
    platform::Routine IEJumpStart();
    platform::Routine IEJumpEnd();

    void start() override;
    void update() override;

  private:
    struct BobSettings {
        platform::Vector3 posAmounts, posSpeeds;
        float posSmooth;
        platform::Vector3 eulAmounts, eulSpeeds;
        float eulSmooth;
        bool position, rotation;
    };
    BobSettings walkSettings() const;
    BobSettings runSettings() const;
    // Walking and running share the state rules; only the settings differ.
    void moving(const BobSettings& settings);
    void bob(const BobSettings& settings);
    // Turns the pivot from its rotation now to the target at the given rate.
    platform::Routine tiltTo(platform::Quaternion target, float rate);
};
