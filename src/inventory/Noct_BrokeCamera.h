#pragma once
// A zone that breaks the player's digital camera when the player walks in with it raised.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_BrokeCamera : public platform::Behaviour {
  public:
    // The object named "Player", found at start.
    platform::Ref<platform::GameObject> Player;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};
