#include "frontend/Noct_PauseManager.h"

#include "platform/Reflection.h"

void Noct_PauseManager::UnPause() {
    GamePaused = false;
}

SKRAAL_CLASS(Noct_PauseManager) {
    c.base<platform::Behaviour>();
    c.method("UnPause", &Noct_PauseManager::UnPause);
}
