#pragma once
// Blood over the player's view, more of it the more health is missing. It is the platform's blood
// overlay (a full-screen effect on the camera's picture), driven every frame by the health above it.
// Content may name the overlay's amount and distortion "_bloodAmount" and "_distortion".
#include "platform/Ref.h"
#include "platform/render/BloodOverlayEffect.h"
#include "player/Noct_PlayerHealth.h"

class Noct_CameraBloodEffect : public platform::BloodOverlayEffect {
  public:
    platform::Ref<Noct_PlayerHealth> healthScript;

    Noct_CameraBloodEffect() { amount = 0.0f; }

    float bloodAmount() const { return amount; }
    void bloodAmount(float value) { amount = value; }

    void start() override;
    void update() override;
};
