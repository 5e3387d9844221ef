#include "engine/physics/SimulationSlots.h"

#include <btBulletDynamicsCommon.h>

namespace skraal::physics {

ColliderSlot::ColliderSlot() = default;
ColliderSlot::~ColliderSlot() = default;
BodySlot::BodySlot() = default;
BodySlot::~BodySlot() = default;
JointSlot::JointSlot() = default;
JointSlot::~JointSlot() = default;

}  // namespace skraal::physics
