/*
 * Registers a marker type that has no fields or methods.
 */
#include "inventory/Noct_WithNoEmission.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_WithNoEmission) {
    c.base<platform::Behaviour>();
}
