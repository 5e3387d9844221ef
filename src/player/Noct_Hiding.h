#pragma once
// Whether the player is hidden (no running, and the zombies and weapons ask), with the hiding icon.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_Hiding : public platform::Behaviour {
  public:
    // The HUD icon "icon_hiding", found at start.
    platform::Ref<platform::GameObject> GUI_Indicator;
    bool Hiding = false;

    void OnHide(bool withGUI);
    void OffHide(bool withGUI);

    void start() override;
};
