/*
 * Reads the player's progress once as the screen wakes and makes that many level buttons
 * clickable. In test mode the progress is set first and the stored preferences are erased last.
 */
#include "frontend/LevelSelectionManager.h"

#include <string>

#include "core/DebugModule.h"
#include "core/GameManager.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Button.h"

void LevelSelectionManager::awake() {
    GameManager& progress = GameManager::instance();
    // Has to come before the progress is read, or the forced level would not count on this visit.
    if (isTestMode) progress.setCompleteLevel(unlockLevel);
    const int completed = progress.unlockedLevels();
    debugLog(std::to_string(completed));
    UnlockLevel(completed);
    if (isTestMode) world().prefs().deleteAll();
}

void LevelSelectionManager::UnlockLevel(int index) {
    debugLog("unlock level is ==>" + std::to_string(index));
    if (!rootObject) return;
    platform::Transform& levels = rootObject->transform();
    // Child 0 is left as the scene has it. With index 3, children 1, 2 and 3 become clickable; an
    // index beyond the last child simply stops there. Buttons are never locked again here.
    for (int k = 1; k <= index && k < levels.childCount(); ++k)
        if (auto* button = levels.child(k)->gameObject().getComponent<platform::Button>())
            button->interactable = true;
}

void LevelSelectionManager::debugLog(const std::string& line) const {
    if (debugModule) debugModule->showLog(line);
}

SKRAAL_CLASS(LevelSelectionManager) {
    c.base<platform::Behaviour>();
    c.field("debugModule", &LevelSelectionManager::debugModule);
    c.field("rootObject", &LevelSelectionManager::rootObject);
    c.field("isTestMode", &LevelSelectionManager::isTestMode);
    c.field("unlockLevel", &LevelSelectionManager::unlockLevel);
    c.method("UnlockLevel", &LevelSelectionManager::UnlockLevel);
}
