/*
 * Each frame the agent's ground speed sets both the animator's parameter and its playback rate,
 * which is speed divided by the stride for that speed.
 */
#include "level/FigureGait.h"

#include <algorithm>

#include "platform/Reflection.h"

namespace Skraal {

float FigureGait::stride(float speed) const {
    // Without a real span between the two speeds the blend below could divide by zero, so the
    // stride switches at runSpeed instead.
    if (runSpeed <= walkSpeed) return speed >= runSpeed ? runStride : walkStride;
    // With the defaults, speed 4.5 gives 0.5 and a stride of 4.45.
    const float run = std::clamp((speed - walkSpeed) / (runSpeed - walkSpeed), 0.0f, 1.0f);
    return walkStride + (runStride - walkStride) * run;
}

float FigureGait::playbackRate(float speed) const {
    const float s = stride(speed);
    // The idle rate is a floor, so very slow walking plays at it too.
    return std::max(s > 0 ? speed / s : 0.0f, idleRate);
}

void FigureGait::update() {
    if (!agent || !animator) return;
    platform::Vector3 velocity = agent->velocity();
    // Climbing or falling does not count as stride.
    velocity.y = 0;
    const float speed = velocity.magnitude();
    animator->setFloat("Speed", speed);
    animator->speed = playbackRate(speed);
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::FigureGait, "FigureGait") {
    using Skraal::FigureGait;
    c.base<platform::Behaviour>();
    c.field("agent", &FigureGait::agent);
    c.field("animator", &FigureGait::animator);
    c.field("walkStride", &FigureGait::walkStride);
    c.field("runStride", &FigureGait::runStride);
    c.field("walkSpeed", &FigureGait::walkSpeed);
    c.field("runSpeed", &FigureGait::runSpeed);
    c.field("idleRate", &FigureGait::idleRate);
}
