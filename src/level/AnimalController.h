#pragma once
// An animal that, once hit, plays its death, slows the game down for a moment and then fails the level.
#include "level/IReciveHit.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/BoxCollider.h"

class AnimalController : public platform::Behaviour, public IReciveHit {
  public:
    // Both taken from the animal's own object when it first becomes active.
    platform::Ref<platform::ClipAnimation> _animation;
    platform::Ref<platform::BoxCollider> _boxCollider;

    void awake() override;
    void getHit() override;
    platform::Routine waitForDeath();
};
