#pragma once
// Delivers physics reports to the behaviours of a collider's object and of the object holding its body.
// Behaviours of inactive objects hear nothing; disabled behaviours of active objects still do, so a
// report can switch them back on.
#include "platform/physics/Collision.h"

namespace platform {
class Behaviour;
class Collider;
class GameObject;
}  // namespace platform

namespace skraal::engine {

enum class TriggerPhase { Enter, Stay, Exit };

class PhysicsMessages {
  public:
    static void trigger(TriggerPhase phase, platform::Collider& self, platform::Collider& other);
    static void collision(platform::Collider& self, const platform::Collision& collision);
    static void controllerHit(platform::GameObject& mover, const platform::ControllerColliderHit& hit);

  private:
    template <class Call>
    static void toObject(platform::GameObject& object, const Call& call);
    template <class Call>
    static void toColliderOwners(platform::Collider& self, const Call& call);
};

}  // namespace skraal::engine
