#include "engine/tween/InstallTween.h"

#include "engine/tween/TweenSystem.h"

namespace platform {

void installTween(Context& ctx) {
    ctx.provide(&Services::tween, std::make_unique<TweenSystem>(ctx.world(), ctx.time()));
}

}  // namespace platform
