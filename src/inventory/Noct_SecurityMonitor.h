#pragma once
// A monitor the player looks through: it shows the security camera's view and, while it does, silences
// the player's ears and stills the head bob, the lean and the stamina, restoring what it stilled after.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Noct_SecurityMonitor : public platform::Behaviour {
  public:
    // The security camera's view.
    platform::Ref<platform::GameObject> CameraObj;
    // The objects named "Player" and "Camera", found at start.
    platform::Ref<platform::GameObject> Player;
    platform::Ref<platform::GameObject> mainCam;
    // What StartCam disabled and EndCam must enable again.
    bool hasHBob = false;
    bool hasPeak = false;
    bool hasAudioList = false;

    void StartCam();
    void EndCam();

    void start() override;
};
