#include "engine/animation/InstallAnimation.h"

#include "engine/animation/AnimationFileLoader.h"
#include "engine/animation/AnimationSystem.h"

namespace platform {

void installAnimation(Context& ctx) {
    AnimationFileLoader loader(ctx.assets());
    ctx.assets().addProvider(std::string(AnimationFileLoader::kPrefix),
                             [loader](std::string_view id) { return loader.load(id); });
    auto s = ctx.services();
    s.animation = &ctx.own(std::make_unique<AnimationSystem>(ctx.world()));
    ctx.setServices(s);
}

}  // namespace platform
