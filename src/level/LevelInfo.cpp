/*
 * Registers the task-object list for reflection, without a Behaviour base.
 */
#include "level/LevelInfo.h"

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(Skraal::LevelInfo, "LevelInfo") {
    c.field("actObjects", &Skraal::LevelInfo::actObjects);
}
