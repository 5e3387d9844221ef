#pragma once
// The pop-up that offers the game's page on the social network: in the network's own app when the device
// has it, else in the browser.
#include "platform/Behaviour.h"

class facebook : public platform::Behaviour {
  public:
    void btnYes();
    void btnNo();
};
