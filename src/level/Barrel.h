#pragma once
// A barrel that, once hit, slows the game down for a moment and then fails the level.
#include "level/IReciveHit.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Barrel : public platform::Behaviour, public IReciveHit {
  public:
    // Kept for the level designer; the hit does not show it.
    platform::Ref<platform::GameObject> ExpoliionEffect;

    void getHit() override;
    platform::Routine slowmo();
};
