#include "level/BoatManager.h"

#include <string>

#include "core/GameManager.h"
#include "level/ActObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace Skraal {

namespace {
constexpr std::size_t kActCount = 8;
}

void BoatManager::nextPart() {
    const int selected = GameManager::instance().getSelectedLevel();
    world().log().info("Next part");
    world().log().info("Next part" + std::to_string(selected));
    if (auto* part = boatPart.at(static_cast<std::size_t>(selected)).get()) part->setActive(true);
}

void BoatManager::resetAct() {
    const int selected = GameManager::instance().getSelectedLevel();
    if (auto* part = boatPart.at(static_cast<std::size_t>(selected)).get())
        if (auto* act = part->getComponent<ActObject>()) act->resetToDefault();
}

void BoatManager::OnResetAllData() {
    for (std::size_t i = 0; i < kActCount; ++i)
        if (ActProperty* act = Acts.at(i)) act->state = StateEnum::INCOMPLETE;
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::BoatManager, "BoatManager") {
    c.base<platform::Behaviour>();
    c.field("currentAct", &Skraal::BoatManager::currentAct);
    c.field("boatPart", &Skraal::BoatManager::boatPart);
    c.field("Acts", &Skraal::BoatManager::Acts);
}
