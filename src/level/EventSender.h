#pragma once
// A scene hook that raises a configured event when a button, an animation or a scripted run calls it;
// the events go out with this behaviour as the sender.
#include "core/EventRelay.h"

class EventSender : public platform::Behaviour {
  public:
    EventRelay::GameState state = EventRelay::GameState::LevelComplete;
    Skraal::ObjectNames objectNames = Skraal::ObjectNames::ENGINE;

    void SendState();
    void SendObjectEvent();
};
