#pragma once
// A vehicle on a route of tagged trigger volumes: rain zones switch the rain, a game-over volume fails
// the level, checkpoints are remembered and the finish volume stops the vehicle and completes the level.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/physics/Rigidbody.h"

class VahicalManager : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> rainFX;
    // Kept for the level designer; the route does not use it.
    platform::Ref<platform::GameObject> leafFX;
    // The vehicle's own body, taken when it first becomes active.
    platform::Ref<platform::Rigidbody> _rig;
    // The last checkpoint volume crossed.
    platform::Ref<platform::GameObject> checkPoint;

    void awake() override;
    void onTriggerEnter(platform::Collider& other) override;
    // Puts the vehicle at the transform's world position and rotation (a checkpoint, a start point).
    void setPosition(platform::Transform* _trans);
    void setKinametic(bool _is);
};
