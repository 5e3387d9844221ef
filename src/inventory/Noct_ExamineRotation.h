#pragma once
// Turns the examined item with the look input while the player holds it up (enabled only then). The
// angles add up from one examination to the next; the pitch stops at a full turn either way.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class Noct_ExamineRotation : public platform::Behaviour {
  public:
    // The item being examined.
    platform::Ref<platform::Transform> target;
    // Degrees per unit of input.
    float speedy = 0;
    float speedx = 0;
    // Accumulated yaw and pitch.
    float rootx = 0;
    float rooty = 0;

    void update() override;
};
