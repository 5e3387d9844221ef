#include "level/LevelPauseButton.h"

#include "level/UIController.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
constexpr const char* kPauseButton = "Pause";

bool shown(const platform::Ref<platform::GameObject>& panel) {
    return panel && panel->activeSelf();
}
}  // namespace

// Over the game-over and level-complete panels there is nothing to pause; resuming there would
// restart time that the end of the game stopped.
void LevelPauseButton::update() {
    if (!world().input().buttonDown(kPauseButton)) return;
    auto* controller = getComponent<UIController>();
    if (!controller || shown(controller->pnlGameOver) || shown(controller->pnlLevelComplete)) return;
    if (shown(controller->pnlPause)) {
        controller->resume();
        world().log().info("Game resumed");
    } else {
        controller->pause();
        world().log().info("Game paused");
    }
}

SKRAAL_CLASS(LevelPauseButton) {
    c.base<platform::Behaviour>();
}
