#pragma once
// The sound of a shot or a blow as the zombies hear it: a sphere trigger tagged "AI Sound Emitter" on this
// object, as large as the sound is loud, switched on for a moment each time the weapon makes its noise.
// Its object carries a kinematic body of its own, so that the sphere is not part of the player's body.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/SphereCollider.h"

class WeaponNoise : public platform::Behaviour {
  public:
    // Scene fields: the radius at which the sound is heard, and how long it lasts.
    float loudness = 20;
    float duration = 0.1f;

    // The sphere, taken when first activated and kept off between noises.
    platform::Ref<platform::SphereCollider> sphere;

    // Sounds again from now (a new noise lengthens the running one).
    void Emit();

    void awake() override;
    void onDisable() override;

  private:
    platform::Routine fade();
};
