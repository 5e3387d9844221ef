#include "player/Noct_RaycastManager.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_RaycastManager) {
    c.base<platform::Behaviour>();
}
