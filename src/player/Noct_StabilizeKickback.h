#pragma once
// The spring that turns a kicked-back weapon pivot home after recoil.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class Noct_StabilizeKickback : public platform::Behaviour {
  public:
    float returnSpeed = 2;
    platform::Ref<platform::Transform> myTransform;

    void lateUpdate() override;
};
