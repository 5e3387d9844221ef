#pragma once
// Installs the tween service; its tweens step after Update.
#include "engine/runtime/Context.h"

namespace platform {

void installTween(Context& ctx);

}  // namespace platform
