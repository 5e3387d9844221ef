/*
 * Button presses and focus changes both go through controller(), which gives null when there is
 * nothing to pause or resume. The paused state is not stored here but read from the pause panel
 * itself, so a pause or resume made elsewhere is taken into account.
 */
#include "level/LevelPauseButton.h"

#include "level/UIController.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
constexpr const char* kPauseButton = "Pause";

// An unset panel counts as not shown. Only the panel's own flag is read, not whether its parents
// are active.
bool shown(const platform::Ref<platform::GameObject>& panel) {
    return panel && panel->activeSelf();
}
}  // namespace

// Over the game-over and level-complete panels there is nothing to pause; resuming there would
// restart time that the end of the game stopped.
UIController* LevelPauseButton::controller() {
    auto* controller = getComponent<UIController>();
    if (!controller || shown(controller->pnlGameOver) || shown(controller->pnlLevelComplete)) return nullptr;
    return controller;
}

void LevelPauseButton::update() {
    if (!world().input().buttonDown(kPauseButton)) return;
    UIController* level = controller();
    if (!level) return;
    if (shown(level->pnlPause)) {
        level->resume();
        world().log().info("Game resumed");
    } else {
        level->pause();
        world().log().info("Game paused");
    }
}

void LevelPauseButton::OnApplicationFocus(bool focused) {
    UIController* level = controller();
    // Regaining the focus does nothing, and a panel that is already open is not paused or logged a
    // second time.
    if (focused || !level || shown(level->pnlPause)) return;
    level->pause();
    world().log().info("Game paused");
}

SKRAAL_CLASS(LevelPauseButton) {
    c.base<platform::Behaviour>();
    c.method("OnApplicationFocus", &LevelPauseButton::OnApplicationFocus);
}
