/*
 * Eases the pivot's local rotation towards identity by a fraction of the remaining turn, so the
 * return slows as it nears rest.
 */
#include "player/Noct_StabilizeKickback.h"

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void Noct_StabilizeKickback::lateUpdate() {
    if (!myTransform) return;
    // With returnSpeed 2 and a 0.02 s frame the factor is 0.04, which removes 4% of the remaining
    // angle.
    myTransform->setLocalRotation(platform::Quaternion::slerp(myTransform->localRotation(),
                                                              platform::Quaternion::identity(),
                                                              world().time().deltaTime() * returnSpeed));
}

SKRAAL_CLASS(Noct_StabilizeKickback) {
    c.base<platform::Behaviour>();
    c.field("returnSpeed", &Noct_StabilizeKickback::returnSpeed);
    c.field("myTransform", &Noct_StabilizeKickback::myTransform);
}
