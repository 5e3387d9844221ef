#pragma once
// Not part of the game's own scenes: a hook for scripted headless runs and tests, whose input scripts
// press it to raise a configured event (the game binary plays those runs, so it lives with the game).
// The events go out with this behaviour as the sender.
#include "core/EventRelay.h"

class EventSender : public platform::Behaviour {
  public:
    EventRelay::GameState state = EventRelay::GameState::LevelComplete;
    Skraal::ObjectNames objectNames = Skraal::ObjectNames::ENGINE;

    void SendState();
    void SendObjectEvent();
};
