#pragma once
// A smoothed look for rigs without the first-person controller: the pitch turns this object, the yaw
// turns its parent (or this object when it has none).
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class PlayerMouseLook : public platform::Behaviour {
  public:
    platform::Vector2 _mouseAbsolute{};
    platform::Vector2 _smoothMouse{};
    // A range of 360 or more leaves the axis free.
    platform::Vector2 clampInDegrees{360, 180};
    platform::Vector2 sensitivity{2, 2};
    platform::Vector2 smoothing{3, 3};
    // Euler x, y of the rest orientations.
    platform::Vector2 targetDirection{};
    platform::Vector2 targetCharacterDirection{};
    // The parent object, found at start.
    platform::Ref<platform::GameObject> characterBody;

    void start() override;
    void update() override;
};
