#include "engine/tween/InstallTween.h"

#include "engine/tween/TweenSystem.h"

namespace platform {

void installTween(Context& ctx) {
    auto s = ctx.services();
    s.tween = &ctx.own(std::make_unique<TweenSystem>(ctx.world(), ctx.time()));
    ctx.setServices(s);
}

}  // namespace platform
