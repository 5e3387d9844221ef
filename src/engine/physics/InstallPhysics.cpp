#include "engine/physics/InstallPhysics.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installPhysics(platform::Context& context) {
    context.provide(&platform::Services::physics, std::make_unique<BulletPhysics>(context.world()));
}

}  // namespace skraal::engine
