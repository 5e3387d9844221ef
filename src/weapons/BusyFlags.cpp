/*
 * Copies the class-wide flags into a snapshot, which does not follow later changes; call now()
 * again for fresh values.
 */
#include "weapons/BusyFlags.h"

#include "frontend/Noct_PauseManager.h"
#include "inventory/Noct_InventoryManager.h"
#include "player/Noct_RaycastManager.h"

BusyFlags BusyFlags::now() {
    return {Noct_RaycastManager::ExaminingObject, Noct_RaycastManager::ReadingPaper,
            Noct_RaycastManager::UsingSecurityCam, Noct_PauseManager::GamePaused,
            Noct_InventoryManager::inventoryOpen};
}
