/*
 * Turns trigger contacts into calls on the player's Noct_Hiding: entering hides, leaving reveals,
 * and both go through setHidden.
 */
#include "player/Noct_HidingZone.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "player/Noct_Hiding.h"

void Noct_HidingZone::start() {
    Player = world().find("Player");
}

void Noct_HidingZone::onTriggerEnter(platform::Collider& other) {
    setHidden(other, true);
}

void Noct_HidingZone::onTriggerExit(platform::Collider& other) {
    setHidden(other, false);
}

void Noct_HidingZone::setHidden(platform::Collider& other, bool hidden) {
    // The tag filters whoever touched the volume, while the flag is set on the object found at
    // start, so both must be there.
    if (!other.gameObject().compareTag("Player") || !Player) return;
    Noct_Hiding* hiding = Player->getComponent<Noct_Hiding>();
    if (!hiding) return;
    if (hidden)
        hiding->OnHide(ShowGUI);
    else
        hiding->OffHide(ShowGUI);
}

SKRAAL_CLASS(Noct_HidingZone) {
    c.base<platform::Behaviour>();
    c.field("ShowGUI", &Noct_HidingZone::ShowGUI);
}
