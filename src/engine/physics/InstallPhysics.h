#pragma once
// Installs the Bullet physics service into a running game.
namespace platform {
class Context;
}

namespace skraal::physics {

void installPhysics(platform::Context& context);

}  // namespace skraal::physics
