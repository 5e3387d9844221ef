#pragma once
// Zoom limits kept with an examinable item for the level designer; nothing reads them in play.
#include "platform/Behaviour.h"

class Noct_ExaminableObjectSettings : public platform::Behaviour {
  public:
    float MaxZoom = 0;
    float MinZoom = 0;
    bool canZoom = false;
};
