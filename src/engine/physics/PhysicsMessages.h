#pragma once
// Delivers physics reports to the behaviours of a collider's object and of the object holding its body.
// Behaviours of inactive objects hear nothing; disabled behaviours of active objects still do, so a
// report can switch them back on. Each collider's receivers are kept between reports.
#include <unordered_map>
#include <vector>

#include "engine/physics/ReportReceivers.h"
#include "platform/physics/Collision.h"

namespace platform {
class CharacterController;
class Collider;
class GameObject;
}  // namespace platform

namespace skraal::engine {

enum class TriggerPhase { Enter, Stay, Exit };

class PhysicsMessages {
  public:
    // Who hears a collider's reports: its own object and the object of its body.
    struct Receivers {
        ReportReceivers own;
        ReportReceivers body;
    };

    // The collider's receivers; they stay where they are until the collider is forgotten.
    Receivers& of(const platform::Collider& collider);
    // The collider left the simulation: its receivers go at the next dropForgotten, so reports still
    // being sent in this step can reach them.
    void forget(const platform::Collider& collider);
    void dropForgotten();

    static void trigger(TriggerPhase phase, platform::Collider& self, Receivers& receivers,
                        platform::Collider& other);
    void collision(platform::Collider& self, const platform::Collision& collision);
    void controllerHits(platform::CharacterController& controller,
                        const std::vector<platform::ControllerColliderHit>& hits);

  private:
    template <class Arg>
    static void toColliderOwners(platform::Collider& self, Receivers& receivers,
                                 ReportReceivers::Report<Arg> report, Arg& arg);

    std::unordered_map<platform::InstanceId, Receivers> byCollider_;
    std::vector<platform::InstanceId> forgotten_;
};

}  // namespace skraal::engine
