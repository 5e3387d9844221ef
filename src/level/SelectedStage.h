#pragma once
// The selected level as an index into a list with one entry per stage (boat parts, stage roots, task
// lists). Once the game is finished the selected level runs past the last stage (7 after it, 8 after
// NextLevel on the final panel); such a level plays the last stage again, so the index is clamped to the
// last entry and a retry from there still works.
#include <algorithm>
#include <cstddef>

#include "core/GameManager.h"

namespace Skraal {

// count is the list's size and must not be 0.
inline std::size_t selectedStage(std::size_t count) {
    const int last = static_cast<int>(count) - 1;
    return static_cast<std::size_t>(std::clamp(GameManager::instance().getSelectedLevel(), 0, last));
}

}  // namespace Skraal
