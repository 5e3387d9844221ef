#pragma once
// Blood at the edges of the picture; amount grows as the player is hurt (0 none, 1 full).
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class BloodOverlayEffect : public ImageEffect {
  public:
    BloodOverlayEffect() { amount = 0.0f; }

    Color tint{0.55f, 0.0f, 0.0f, 1.0f};
    // How far the blood bends the picture behind it.
    float distortion = 1.0f;
};

}  // namespace platform
