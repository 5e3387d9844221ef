#include "level/BoatManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "level/ActObject.h"
#include "level/SelectedStage.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Material.h"

namespace Skraal {

namespace {
constexpr std::size_t kActCount = 8;
constexpr const char* kFirstTimeKey = "IsFirstTime";
constexpr const char* kNoTool = "NONE";

// A part's task object; parts left out of the scene or without one are skipped.
ActObject* actOf(const platform::Ref<platform::GameObject>& part) {
    return part ? part->getComponent<ActObject>() : nullptr;
}
}  // namespace

platform::Ref<BoatManager> BoatManager::instance;

BoatManager* BoatManager::Instance() {
    if (!instance) instance = platform::World::current()->findObjectOfType<BoatManager>();
    return instance.get();
}

// The global LevelManager restored every task record when it was enabled; this runs after that.
void BoatManager::start() {
    const int completed = GameManager::instance().getLevelComplete();
    world().log().info("completed level" + std::to_string(completed));
    if (boatPart.empty()) return;
    showFinishedParts();
    resetWhenFirstTime();
}

void BoatManager::showFinishedParts() {
    const int last = static_cast<int>(boatPart.size()) - 1;
    const int shown = std::min(GameManager::instance().getLevelComplete(), last);
    for (int i = 0; i <= shown; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (i > 0)
            if (ActObject* finished = actOf(boatPart[index - 1]); finished && finished->property) {
                finished->property->state = StateEnum::COMPLETE;
                finished->property->mainMaterial = finished->property->objMaterial;
            }
        if (boatPart[index]) boatPart[index]->setActive(true);
    }
}

// Nothing stores 1 under the key yet, so this stays idle until the game decides when a first run is.
void BoatManager::resetWhenFirstTime() {
    platform::Prefs& store = world().prefs();
    if (store.getInt(kFirstTimeKey, 0) != 1) return;
    OnResetAllData();
    store.setInt(kFirstTimeKey, 0);
}

void BoatManager::nextPart() {
    const int selected = GameManager::instance().getSelectedLevel();
    world().log().info("Next part");
    world().log().info("Next part" + std::to_string(selected));
    if (boatPart.empty()) return;
    if (auto& part = boatPart[selectedStage(boatPart.size())]) part->setActive(true);
}

void BoatManager::resetAct() {
    if (boatPart.empty()) return;
    if (ActObject* act = actOf(boatPart[selectedStage(boatPart.size())])) act->resetToDefault();
}

void BoatManager::OnResetAllData() {
    for (std::size_t i = 0; i < kActCount; ++i) {
        ActProperty& act = *Acts.at(i);
        act.state = StateEnum::INCOMPLETE;
        act.mainMaterial = DefaultMaterial;
        act.defaultMaterial = DefaultMaterial;
    }
    // The tool in use (the screwdriver of the engine cover) belongs to the acts just undone: left
    // stored, the next game would find the cover's screws already taken care of.
    UserData::_Instance().setUseableItem(kNoTool);
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::BoatManager, "BoatManager") {
    c.base<platform::Behaviour>();
    c.field("currentAct", &Skraal::BoatManager::currentAct);
    c.field("boatPart", &Skraal::BoatManager::boatPart);
    c.field("Acts", &Skraal::BoatManager::Acts);
    c.field("DefaultMaterial", &Skraal::BoatManager::DefaultMaterial);
}
