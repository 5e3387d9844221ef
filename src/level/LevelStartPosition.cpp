/*
 * Registers the LevelPosition list for reflection, without a Behaviour base.
 */
#include "level/LevelStartPosition.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(LevelStartPosition) {
    c.field("LevelPosition", &LevelStartPosition::LevelPosition);
}
