#pragma once
// The pop-up that offers the publisher's page in the app store. Scenes name it "_MoreGames"; a C++ name
// may not start with an underscore and a capital, so the class is MoreGames.
#include "platform/Behaviour.h"

class MoreGames : public platform::Behaviour {
  public:
    void btnYes();
    void btnNo();
};
