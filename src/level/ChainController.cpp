/*
 * Registers ChainController for reflection with its base and no fields.
 */
#include "level/ChainController.h"

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(Skraal::ChainController, "ChainController") {
    c.base<platform::Behaviour>();
}
