/*
 * Enabling restores the task objects of all levels, and start then handles the intro and the stage
 * root. The restore belongs in onEnable because BoatManager::start marks finished parts complete,
 * and restoring after that would undo its marks.
 */
#include "level/LevelManager.h"

#include "core/UserData.h"
#include "level/SelectedStage.h"
#include "platform/Reflection.h"

void LevelManager::awake() {
    if (envi) envi->setActive(true);
}

void LevelManager::onEnable() {
    reseActData();
}

void LevelManager::start() {
    playIntroWhenDue();
    // Test mode skips only the stage root; the intro has already been handled.
    if (testMode) return;
    nextLevel();
}

void LevelManager::playIntroWhenDue() {
    UserData& data = UserData::_Instance();
    // Only a stored 1 makes the intro due. It is set to 0 below, so later starts skip it until
    // something stores 1 again.
    if (data.getData(GameEnums::showOnlyOnce) != 1) return;
    for (auto& object : gamePlayObject)
        if (object) object->setActive(false);
    if (animation) animation->setActive(true);
    data.setData(GameEnums::showOnlyOnce, 0);
}

void LevelManager::reseActData() {
    for (auto& info : levelInfos)
        for (auto& act : info.actObjects)
            if (act) act->resetToDefault();
}

void LevelManager::resetCurrentLevel() {
    // An empty list has no last stage to clamp to, so it must be ruled out before indexing.
    if (levelInfos.empty()) return;
    for (auto& act : levelInfos[Skraal::selectedStage(levelInfos.size())].actObjects)
        if (act) act->resetToDefault();
}

// Only switches a root on; the root of an earlier stage is left as it is.
void LevelManager::nextLevel() {
    if (levels.empty()) return;
    if (auto* root = levels[Skraal::selectedStage(levels.size())].get()) root->setActive(true);
}

SKRAAL_CLASS(LevelManager) {
    c.base<platform::Behaviour>();
    c.field("levels", &LevelManager::levels);
    c.field("startPoints", &LevelManager::startPoints);
    c.field("checkPoint", &LevelManager::checkPoint);
    c.field("levelInfos", &LevelManager::levelInfos);
    c.field("testMode", &LevelManager::testMode);
    c.field("levelNumber", &LevelManager::levelNumber);
    c.field("animation", &LevelManager::animation);
    c.field("gamePlayObject", &LevelManager::gamePlayObject);
    c.field("playOnceTest", &LevelManager::playOnceTest);
    c.field("envi", &LevelManager::envi);
}
