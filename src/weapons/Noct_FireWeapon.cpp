#include "weapons/Noct_FireWeapon.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_FireWeapon) {
    c.base<platform::Behaviour>();
    c.field("magazines", &Noct_FireWeapon::magazines);
}
