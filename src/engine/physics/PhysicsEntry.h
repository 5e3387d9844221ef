#pragma once
// The checks at the entries of the physics components: a component that joins the simulation in a world
// without a physics service stays out of it, and a negative radius keeps the one it had; the log says
// which entry refused, for which object and what the value was.
#include <string_view>

namespace platform {
class Component;
class Physics;
}  // namespace platform

namespace skraal::engine {

// The world's physics, or null after a warning.
platform::Physics* physicsFor(const platform::Component& component, std::string_view entry);
// False after a warning when the radius is negative or not a number.
bool radiusAccepted(const platform::Component& component, std::string_view entry, float radius);

}  // namespace skraal::engine
