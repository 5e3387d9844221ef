#pragma once
// Indoor props and walls stop being drawn beyond their own distances; every other layer keeps the
// camera's far plane.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/render/Camera.h"

class DistanceDrawByLayer : public platform::Behaviour {
  public:
    float roomPropsDis = 50.0f;
    float roomWallDis = 150.0f;

    void awake() override;
    void update() override;

  private:
    platform::Ref<platform::Camera> camera_;
};
