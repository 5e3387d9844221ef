#pragma once
// The task objects of one level.
#include <vector>

#include "level/ActObject.h"
#include "platform/Ref.h"

namespace Skraal {

struct LevelInfo {
    std::vector<platform::Ref<ActObject>> actObjects;
};

}  // namespace Skraal
