#pragma once
// The player's class-wide busy flags (examining, reading, watching a monitor, aiming the raycaster,
// paused, inventory open) back at rest, so what one test leaves raised does not reach the next test
// of the same program. Rigs call it when they are torn down.
#include "frontend/Noct_PauseManager.h"
#include "inventory/Noct_InventoryManager.h"
#include "player/Noct_RaycastManager.h"

namespace skraal::test {

inline void resetBusyFlags() {
    Noct_RaycastManager::ExaminingObject = false;
    Noct_RaycastManager::ReadingPaper = false;
    Noct_RaycastManager::UsingSecurityCam = false;
    Noct_RaycastManager::raycastingObj = false;
    Noct_PauseManager::GamePaused = false;
    Noct_InventoryManager::inventoryOpen = false;
}

}  // namespace skraal::test
