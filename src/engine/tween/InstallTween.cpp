/*
 * Builds the tween system on the context's world and time and provides it.
 */
#include "engine/tween/InstallTween.h"

#include "engine/tween/TweenSystem.h"

namespace skraal::engine {

void installTween(platform::Context& ctx) {
    ctx.provide(&platform::Services::tween, std::make_unique<TweenSystem>(ctx.world(), ctx.time()));
}

}  // namespace skraal::engine
