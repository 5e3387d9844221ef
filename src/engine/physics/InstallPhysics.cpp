/*
 * Builds the Bullet physics service from the context's world and data directory and hands its
 * ownership to the context's services.
 */
#include "engine/physics/InstallPhysics.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installPhysics(platform::Context& context, std::string shippedTrees) {
    context.provide(
        &platform::Services::physics,
        std::make_unique<BulletPhysics>(context.world(), context.options().dataDir, std::move(shippedTrees)));
}

}  // namespace skraal::engine
