#pragma once
// Blurs the whole picture (behind the inventory and the pause menu).
#include "platform/Math.h"
#include "platform/render/ImageEffect.h"

namespace platform {

class BlurEffect : public ImageEffect {
  public:
    // Blur radius in pixels at amount 1.
    float radius = 4.0f;
};

}  // namespace platform
