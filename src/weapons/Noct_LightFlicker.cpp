#include "weapons/Noct_LightFlicker.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_LightFlicker) {
    c.base<platform::Behaviour>();
}
