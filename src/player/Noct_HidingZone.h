#pragma once
// A volume the player hides in while inside it (a wardrobe, a bush).
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_HidingZone : public platform::Behaviour {
  public:
    // The object named "Player", found at start.
    platform::Ref<platform::GameObject> Player;
    // Fade the hiding icon in and out.
    bool ShowGUI = false;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void setHidden(platform::Collider& other, bool hidden);
};
