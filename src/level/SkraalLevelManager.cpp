/*
 * Registers the marker behaviour, without fields, under its namespace-qualified name.
 */
#include "level/SkraalLevelManager.h"

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(Skraal::LevelManager, "Skraal.LevelManager") {
    c.base<platform::Behaviour>();
}
