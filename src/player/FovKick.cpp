/*
 * Moves the bound camera's field of view, a step each frame, towards the resting value or the
 * widened one; setup() comes first, since it stores the camera and the resting value both kicks
 * aim from.
 */
#include "player/FovKick.h"

#include <cmath>

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void FovKick::setup(platform::Camera& camera) {
    camera_ = &camera;
    restingFov_ = camera.fieldOfView;
}

platform::Routine FovKick::kickUp() {
    return moveFieldOfView(restingFov_ + fovIncrease, timeToIncrease);
}

platform::Routine FovKick::kickDown() {
    return moveFieldOfView(restingFov_, timeToDecrease);
}

platform::Routine FovKick::moveFieldOfView(float target, float seconds) {
    // A full kick's worth of degrees per `seconds`, whatever the starting point.
    const float degreesPerSecond = seconds > 0 ? std::fabs(fovIncrease) / seconds : INFINITY;
    while (platform::Camera* camera = camera_.get()) {
        if (camera->fieldOfView == target) break;
        const float dt = camera->world().time().deltaTime();
        // With the defaults, 3 degrees over 1 second, a 0.02 second frame moves 0.06 degrees. The
        // equality test above relies on this landing exactly on the target.
        camera->fieldOfView =
            platform::mathf::moveTowards(camera->fieldOfView, target, degreesPerSecond * dt);
        co_await platform::nextFrame();
    }
}

SKRAAL_CLASS(FovKick) {
    c.field("fovIncrease", &FovKick::fovIncrease);
    c.field("timeToIncrease", &FovKick::timeToIncrease);
    c.field("timeToDecrease", &FovKick::timeToDecrease);
}
