/*
 * Registers a provider for animation asset ids with the context's assets and gives the context an
 * animation service built on its world.
 */
#include "engine/animation/InstallAnimation.h"

#include "engine/animation/AnimationFileLoader.h"
#include "engine/animation/AnimationSystem.h"

namespace skraal::engine {

void installAnimation(platform::Context& ctx) {
    AnimationFileLoader loader(ctx.assets());
    // The provider keeps its own copy of the loader, since the local one ends with this function.
    ctx.assets().addProvider(std::string(AnimationFileLoader::kPrefix),
                             [loader](std::string_view id) { return loader.load(id); });
    ctx.provide(&platform::Services::animation, std::make_unique<AnimationSystem>(ctx.world()));
}

}  // namespace skraal::engine
