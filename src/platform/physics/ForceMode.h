#pragma once
// How a push given to a body is applied.
namespace platform {

enum class ForceMode {
    Force,           // mass x distance / time^2, applied over the physics step
    Acceleration,    // distance / time^2, regardless of mass
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, regardless of mass
};

}  // namespace platform
