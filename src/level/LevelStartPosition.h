#pragma once
// Start positions of a level; scene data that no operation reads.
#include <vector>

#include "platform/Ref.h"
#include "platform/Transform.h"

struct LevelStartPosition {
    std::vector<platform::Ref<platform::Transform>> LevelPosition;
};
