#pragma once
// Installs the animation service: animators and clip players advance in the animation slot, and the
// asset ids "animations/<name>" load from content/animations/<name>.json.
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installAnimation(platform::Context& ctx);

}  // namespace skraal::engine
