#pragma once
// Installs the Bullet physics service into a running game; the collision trees of large meshes are
// cached in the data directory and first looked for in `shippedTrees` (what the build baked).
#include <string>

namespace platform {
class Context;
}

namespace skraal::engine {

void installPhysics(platform::Context& context, std::string shippedTrees = "");

}  // namespace skraal::engine
