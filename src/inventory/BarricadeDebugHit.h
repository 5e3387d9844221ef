#pragma once
// A debugging hand for the barricades until the weapons exist: the "DebugHit" button sends "ApplyDamage"
// to what the main camera looks at within reach, as a weapon's hit does.
#include "platform/Behaviour.h"

class BarricadeDebugHit : public platform::Behaviour {
  public:
    int damage = 5;
    float reach = 2;

    void update() override;
};
