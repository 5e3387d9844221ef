#pragma once
// Fades and locks a whole UI panel: the alpha multiplies the opacity of everything below it, and a
// group that is not interactable makes the controls below it unclickable.
#include "platform/Component.h"

namespace platform {

class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    // Kept within 0 and 1.
    void setAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of this object's groups and those of its parents.
    static float effectiveAlpha(const Component& element);
    // False when a group on the object or a parent is not interactable.
    static bool allowsInteraction(const Component& element);

  private:
    float alpha_ = 1.0f;
};

}  // namespace platform
