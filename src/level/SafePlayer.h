#pragma once
// A safe spot: while the player stands in its volume one object (the chase part) is hidden; it comes back
// as soon as this behaviour is switched off.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class SafePlayer : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> ChalainPart;

    void onTriggerEnter(platform::Collider& other) override;
    void onDisable() override;
};
