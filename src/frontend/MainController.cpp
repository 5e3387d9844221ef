/*
 * Drives scene changes as a state machine that runs one handler per update: Reset, Preload, Load,
 * Unload, Postload, Ready and then Run, where it rests. Switch only writes nextScene;
 * UpdateRunScene notices that it differs from currentScene and goes back to Reset. Since awake
 * also begins at Reset, the first cycle loads whatever nextScene holds at that point.
 */
#include "frontend/MainController.h"

#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

void MainController::Switch(const std::string& next) {
    if (!mainController) return;
    // Brings currentScene up to date first, so that after a direct load the comparison uses the
    // scene that is really running.
    mainController->followDirectLoads();
    if (mainController->currentScene != next) mainController->nextScene = next;
}

void MainController::followDirectLoads() {
    const std::string& running = world().scenes().activeScene().name;
    if (scenState != eSceneState::Run || running == sceneSeen_) return;
    sceneSeen_ = running;
    // Both names change together; with only currentScene updated, UpdateRunScene would see a
    // difference and load the old nextScene.
    currentScene = nextScene = running;
}

void MainController::awake() {
    world().keepAcrossLoads(gameObject());
    mainController = this;
    // update picks a handler by the numeric value of scenState, so this order must match the enum,
    // where Run stands before Ready although it is entered after it.
    updateDelegate = {[this] { UpdateResetScene(); },    [this] { UpdatePreloadSecene(); },
                      [this] { UpdateLoadScene(); },     [this] { UpdateUnloadScene(); },
                      [this] { UpdatePostloadScene(); }, [this] { UpdateRunScene(); },
                      [this] { UpdateReadyScene(); }};
    scenState = eSceneState::Reset;
    sceneSeen_ = world().scenes().activeScene().name;
}

void MainController::update() {
    const auto state = static_cast<std::size_t>(scenState);
    if (state < updateDelegate.size() && updateDelegate[state]) updateDelegate[state]();
}

void MainController::onDestroy() {
    for (auto& handler : updateDelegate) handler = nullptr;
    if (mainController.get() == this) mainController = nullptr;
}

void MainController::UpdateResetScene() {
    world().scenes().collectGarbage();
    scenState = eSceneState::Preload;
}

void MainController::UpdatePreloadSecene() {
    if (LoadingBar) LoadingBar->setFillAmount(0);
    if (bg) bg->setActive(true);
    sceneLoadTask = world().scenes().loadAsync(nextScene);
    scenState = eSceneState::Load;
}

// The bar adds the load's progress every frame, so it fills faster than the load.
void MainController::UpdateLoadScene() {
    if (sceneLoadTask && !sceneLoadTask->isDone()) {
        if (LoadingBar) LoadingBar->setFillAmount(LoadingBar->fillAmount() + sceneLoadTask->progress());
        return;
    }
    if (LoadingBar) LoadingBar->setFillAmount(1);
    if (bg) bg->setActive(false);
    scenState = eSceneState::Unload;
}

void MainController::UpdateUnloadScene() {
    // Takes two updates: the first starts the release and sets the flag, the second clears it and
    // moves on.
    if (!resourceUnloadTask) {
        world().scenes().unloadUnusedAssets();
        resourceUnloadTask = true;
        return;
    }
    resourceUnloadTask = false;
    scenState = eSceneState::Postload;
}

void MainController::UpdatePostloadScene() {
    currentScene = nextScene;
    // Records the controller's own load, so that followDirectLoads does not take it for a direct
    // one in Run.
    sceneSeen_ = world().scenes().activeScene().name;
    scenState = eSceneState::Ready;
}

void MainController::UpdateReadyScene() {
    world().scenes().collectGarbage();
    scenState = eSceneState::Run;
}

void MainController::UpdateRunScene() {
    followDirectLoads();
    if (currentScene != nextScene) scenState = eSceneState::Reset;
}

SKRAAL_CLASS(MainController) {
    c.base<platform::Behaviour>();
    c.field("currentScene", &MainController::currentScene);
    c.field("bg", &MainController::bg);
    c.field("nextScene", &MainController::nextScene);
    c.field("LoadingBar", &MainController::LoadingBar);
}
