#include "engine/physics/InstallPhysics.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/runtime/Context.h"

namespace skraal::physics {

void installPhysics(platform::Context& context) {
    auto services = context.services();
    services.physics = &context.own(std::make_unique<BulletPhysics>(context.world()));
    context.setServices(services);
}

}  // namespace skraal::physics
