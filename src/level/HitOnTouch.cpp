/*
 * The hit goes to every IReciveHit on this object, not to the collider that entered, and each new
 * entry hits again.
 */
#include "level/HitOnTouch.h"

#include "level/IReciveHit.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/physics/Collider.h"

void HitOnTouch::onTriggerEnter(platform::Collider& other) {
    if (!other.compareTag(hitterTag)) return;
    for (IReciveHit* target : gameObject().getComponents<IReciveHit>()) target->getHit();
}

SKRAAL_CLASS(HitOnTouch) {
    c.base<platform::Behaviour>();
    c.field("hitterTag", &HitOnTouch::hitterTag);
}
