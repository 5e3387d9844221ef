#include "frontend/Noct_PauseManager.h"

#include "platform/Reflection.h"

SKRAAL_CLASS(Noct_PauseManager) {
    c.base<platform::Behaviour>();
}
