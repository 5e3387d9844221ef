#pragma once
// After each step, reads the simulation's contacts: overlaps with triggers go to the trigger reports,
// colliders that began touching get their collision reports. Pairs still touching report nothing new.
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerReports.h"

class btCollisionDispatcher;

namespace skraal::engine {

class ContactReports {
  public:
    explicit ContactReports(btCollisionDispatcher& dispatcher)
        : dispatcher_(dispatcher), triggers_(messages_) {}

    // Sends the step's trigger and collision reports.
    void deliver();
    // What a character controller's move touched, to the behaviours of its object.
    void controllerHits(platform::CharacterController& controller,
                        const std::vector<platform::ControllerColliderHit>& hits) {
        messages_.controllerHits(controller, hits);
    }
    // Ends the collider's trigger pairs at once and forgets what it touched.
    void colliderRemoved(const platform::Collider& collider);

  private:
    btCollisionDispatcher& dispatcher_;
    PhysicsMessages messages_;
    TriggerReports triggers_;
    // Colliders in contact (not triggers), by pair key, sorted; and the pairs found this step.
    std::vector<std::uint64_t> touching_;
    std::vector<std::uint64_t> touchingFound_;
};

}  // namespace skraal::engine
