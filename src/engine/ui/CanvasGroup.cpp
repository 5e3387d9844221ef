/*
 * Combines the groups above an element: opacity is the product of every group's alpha, and one
 * group that is not interactable vetoes the input. Both walks start at the element's own object
 * and run to the hierarchy root.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"

SKRAAL_CLASS_AS(platform::CanvasGroup, "CanvasGroup") {
    using platform::CanvasGroup;
    c.property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha);
    c.field("interactable", &CanvasGroup::interactable);
    c.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace platform {

void CanvasGroup::setAlpha(float a) {
    alpha_ = mathf::clamp01(a);
}

float CanvasGroup::effectiveAlpha(const Component& element) {
    float alpha = 1.0f;
    // Groups of 0.5 on a panel and 0.4 on its parent give 0.2; with no group it stays 1.
    for (Transform* t = &element.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) alpha *= g->alpha();
    return alpha;
}

bool CanvasGroup::allowsInteraction(const Component& element) {
    for (Transform* t = &element.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

}  // namespace platform
