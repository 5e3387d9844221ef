#pragma once
// Installs the Bullet physics service into a running game.
namespace platform {
class Context;
}

namespace skraal::engine {

void installPhysics(platform::Context& context);

}  // namespace skraal::engine
