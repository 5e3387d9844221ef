#pragma once
// The root of a UI tree, laid out for a phone screen of referenceResolution and scaled to the real
// screen, matching its width (0), its height (1) or a blend of both.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Canvas : public Behaviour {
  public:
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw over lower ones.
    int sortingOrder = 0;

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFactor(float screenWidth, float screenHeight) const;
    // The canvas size in canvas units on a screen of this size (the reference, stretched to its shape).
    Vector2 size(float screenWidth, float screenHeight) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
