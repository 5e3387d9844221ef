#pragma once
// What a kind of ground under the player changes: its footsteps, its speeds and whether running is allowed.
#include <string>
#include <vector>

#include "platform/Audio.h"

struct GroundType {
    // The collider tag this ground matches.
    std::string name;
    std::vector<platform::AudioClip*> footstepsounds;
    float walkSpeed = 5;
    float runSpeed = 10;
    bool canRunHere = false;
};
