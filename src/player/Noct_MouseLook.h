#pragma once
// Looking around with the touch-control look axes: one on the player turns the body (yaw), one on the
// camera pivot named "MouseLook" tilts the view (pitch). A narrower field of view slows the look.
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

enum class RotationAxes : std::int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

template <>
struct platform::EnumNames<RotationAxes> {
    static constexpr std::string_view names[] = {"MouseXAndY", "MouseX", "MouseY"};
};

class Noct_MouseLook : public platform::Behaviour {
  public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -60;
    float maximumX = 60;
    float minimumY = -60;
    float maximumY = 60;
    // One-frame additions in degrees, cleared after each use.
    float offsetY = 0;
    float offsetX = 0;
    float rotationX = 0;
    // The object tagged "MainCamera", found at start; its field of view scales the look.
    platform::Ref<platform::GameObject> cmra;
    float rotationY = 0;
    // The local rotation at start.
    platform::Quaternion originalRotation;

    void SetRotation(float r) { rotationX = r; }
    // Brings the angle back by one turn when it is beyond a full turn, then clamps it.
    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void update() override;

  private:
    float fieldOfView() const;
};
