#pragma once
// An ordered patrol route shared by the enemies that walk it.
#include <vector>

#include "ai/PathDisplayMode.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class Noct_AIWaypointNetwork : public platform::Behaviour {
  public:
    // How the route is drawn while a level is authored; nothing reads them in play.
    PathDisplayMode DisplayMode = PathDisplayMode::Connections;
    int UIStart = 0;
    int UIEnd = 0;
    // Empty slots are allowed; an enemy sent to one goes nowhere.
    std::vector<platform::Ref<platform::Transform>> Waypoints;
};
