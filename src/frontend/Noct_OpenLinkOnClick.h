#pragma once
// A link button: opens its web address in the system browser, after an optional delay.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

class Noct_OpenLinkOnClick : public platform::Behaviour {
  public:
    std::string URL;
    // Seconds of game time before the address opens; 0 opens it at once.
    float Delay = 0;

    void StartLink();
    platform::Routine OpenURL();
};
