/*
 * Picks a description each time the panel is enabled and handles its two answers: yes quits the
 * application, no hides the panel.
 */
#include "frontend/popupExit.h"

#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

// Without texts to choose from the panel keeps the one it has.
void popupExit::onEnable() {
    if (!showRandomDescriptions || descritions.empty() || !descriptionText) return;
    // The empty list has already been turned away, so there is at least one index to draw: with
    // three texts the pick is 0, 1 or 2.
    const int pick = world().random().range(0, static_cast<int>(descritions.size()));
    descriptionText->text = descritions[static_cast<std::size_t>(pick)];
}

void popupExit::btnYes() {
    world().device().quit();
}

void popupExit::btnNo() {
    gameObject().setActive(false);
}

SKRAAL_CLASS(popupExit) {
    c.base<platform::Behaviour>();
    c.field("descritions", &popupExit::descritions);
    c.field("showRandomDescriptions", &popupExit::showRandomDescriptions);
    c.field("descriptionText", &popupExit::descriptionText);
    c.method("btnYes", &popupExit::btnYes);
    c.method("btnNo", &popupExit::btnNo);
}
