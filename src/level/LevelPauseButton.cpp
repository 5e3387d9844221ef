#include "level/LevelPauseButton.h"

#include "level/UIController.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
constexpr const char* kPauseButton = "Pause";
}

void LevelPauseButton::update() {
    if (!world().input().buttonDown(kPauseButton)) return;
    auto* controller = getComponent<UIController>();
    if (!controller) return;
    if (controller->pnlPause && controller->pnlPause->activeSelf()) {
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
