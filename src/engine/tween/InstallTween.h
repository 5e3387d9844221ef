#pragma once
// Installs the tween service; its tweens step after Update.
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installTween(platform::Context& ctx);

}  // namespace skraal::engine
