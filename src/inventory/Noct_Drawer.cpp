/*
 * Supplies the sliding movement that OpenableFurniture asks for, as a tween lasting the given
 * seconds.
 */
#include "inventory/Noct_Drawer.h"

#include "platform/Reflection.h"
#include "platform/World.h"

platform::TweenId Noct_Drawer::moveTo(platform::Vector3 target, float seconds) {
    // Both poses are local positions, hence Space::Self.
    return world().tween().move(transform(), target, seconds, platform::Space::Self);
}

SKRAAL_CLASS(Noct_Drawer) {
    c.base<OpenableFurniture>();
    c.field("openPosition", &Noct_Drawer::openPosition);
    c.field("closedPosition", &Noct_Drawer::closedPosition);
}
