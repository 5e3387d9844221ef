#pragma once
// The room of the safe building. The player is in the safe area exactly while their position lies inside
// this box volume, whatever way they cross the doorway: stepping onto the threshold and back, stopping
// there, or walking through at an angle never leaves the flag set outdoors or cleared indoors.
#include "platform/Behaviour.h"
#include "platform/Math.h"

class SafeAreaVolume : public platform::Behaviour {
  public:
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void follow(platform::Collider& other, bool touching);
    bool contains(platform::Vector3 point) const;
};
