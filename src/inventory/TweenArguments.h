#pragma once
// What a door's swing or a drawer's slide tweens to: a local pose (Euler angles or a position, in the
// parent's space) over a duration. Built at start and retargeted at every action.
#include "platform/Math.h"

struct TweenArguments {
    platform::Vector3 to{};
    float time = 0;
};
