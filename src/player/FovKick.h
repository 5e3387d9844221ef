#pragma once
// Widens the camera's field of view while the player runs and narrows it back when walking resumes.
// The kicks are timed sequences the controller starts on itself.
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/render/Camera.h"

struct FovKick {
    // Degrees added to the camera's resting field of view at full kick.
    float fovIncrease = 3;
    // Seconds for a full kick up and for the way back.
    float timeToIncrease = 1;
    float timeToDecrease = 1;

    // Binds the kick to a camera and takes its current field of view as the resting one.
    void setup(platform::Camera& camera);
    platform::Routine kickUp();
    platform::Routine kickDown();

  private:
    platform::Routine moveFieldOfView(float target, float seconds);
    platform::Ref<platform::Camera> camera_;
    float restingFov_ = 60;
};
