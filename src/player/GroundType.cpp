/*
 * Registers each field of a ground type with reflection under the string name given here.
 */
#include "player/GroundType.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(GroundType) {
    c.field("name", &GroundType::name);
    c.field("footstepsounds", &GroundType::footstepsounds);
    c.field("walkSpeed", &GroundType::walkSpeed);
    c.field("runSpeed", &GroundType::runSpeed);
    c.field("canRunHere", &GroundType::canRunHere);
}
