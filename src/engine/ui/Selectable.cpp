/*
 * Decides whether a control takes input: its own flag, its active state and every canvas group
 * above it must all agree.
 */
#include "platform/ui/Selectable.h"

#include "platform/Reflection.h"
#include "platform/ui/CanvasGroup.h"

SKRAAL_CLASS_AS(platform::Selectable, "Selectable") {
    c.base<platform::Behaviour>();
    c.field("interactable", &platform::Selectable::interactable);
}

namespace platform {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(*this);
}

}  // namespace platform
