/*
 * Each entry raises the configured state again; no earlier entry is remembered.
 */
#include "level/GameOver.h"

#include "platform/Reflection.h"

void GameOver::onTriggerEnter(platform::Collider&) {
    EventRelay::eventRelay(state, *this);
}

SKRAAL_CLASS(GameOver) {
    c.base<platform::Behaviour>();
    c.field("state", &GameOver::state);
}
