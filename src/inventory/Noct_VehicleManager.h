#pragma once
// The trigger volume at a vehicle the player can drive: E while standing in it puts the player in the
// vehicle (its camera and controls shown, its driving behaviours on, the player and the HUD hidden); E
// again puts the player back on foot at spawnPlayer.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

class Noct_VehicleManager : public platform::Behaviour {
  public:
    // The vehicle's camera and controls, hidden while on foot.
    std::vector<platform::Ref<platform::GameObject>> UsedObjects;
    // The vehicle's driving behaviours, on only while driven.
    std::vector<platform::Ref<platform::Behaviour>> UsedScripts;
    // Where the player gets out.
    platform::Ref<platform::Transform> spawnPlayer;
    bool onCar = false;
    // The player stands in the volume.
    bool OnTrigger = false;
    // The objects named "Player" and "Canvas" (the HUD), found at start.
    platform::Ref<platform::GameObject> Player;
    platform::Ref<platform::GameObject> Canvas;

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void getIn();
    void getOut();
    void setDriven(bool driven);
};
