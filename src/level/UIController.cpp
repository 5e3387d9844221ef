/*
 * Turns relayed events into panels, stage progress and tool interactions, and carries out the menu
 * buttons. Game states open or close the game-over panel or advance the stage; object events open
 * a tool task or start a timed fill. A tool task hands its objects to the progress bar, whose
 * completion can come back as LevelComplete, which saves progress and moves the boat and level
 * managers on. Handlers that load a scene first set the time scale to 1, because pausing and the
 * ending leave it at 0.
 */
#include "level/UIController.h"

#include <cstddef>
#include <exception>
#include <string>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "inventory/Noct_InventoryItem.h"
#include "level/ActObject.h"
#include "level/AdvertisingHook.h"
#include "level/AutoHide.h"
#include "level/BoatManager.h"
#include "level/LevelManager.h"
#include "level/PickedItemList.h"
#include "level/ProgressBar.h"
#include "level/RateUsHook.h"
#include "level/SoundHook.h"
#include "platform/Audio.h"
#include "platform/Enum.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

using GameState = EventRelay::GameState;
using Skraal::ObjectNames;

namespace {
// After the last stage the selected level is this one, and the game-complete sequence takes over. The
// level can run past it (NextLevel on the final panel adds one more), so a completion from there stops
// too instead of asking for parts and stages that do not exist.
constexpr int kPastLastStage = 7;
// Besides making the item pickable, this tag records that the gallon fill is done:
// runFuelGallonFill tests it before starting another.
constexpr const char* kPickableTag = "Weapon";
// The fuel item the fuel-gallon hint makes pickable.
constexpr int kFuelItemAct = 2;
// The index of a tool task that has no target or no task object.
constexpr int kNone = -1;

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Tells whether an index may be passed to entry. kNone passes because that slot is meant to be
// empty; with two entries, 1 passes and 2 does not, and any other negative index turns into a huge
// unsigned value and fails.
template <class T>
bool listed(const std::vector<platform::Ref<T>>& list, int index) {
    return index == kNone || static_cast<std::size_t>(index) < list.size();
}

// Does no range check of its own, so listed must have accepted the index first. The result is null
// for kNone and for a listed but empty reference.
template <class T>
T* entry(const std::vector<platform::Ref<T>>& list, int index) {
    return index == kNone ? nullptr : list[static_cast<std::size_t>(index)].get();
}

std::string entryName(const char* field, int index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}
}  // namespace

platform::Ref<UIController> UIController::instance;

// Searches the current world only while the cached reference is empty, so a world must be running
// at that moment. Callers get null when the search finds no controller.
UIController* UIController::Instance() {
    if (!instance) instance = platform::World::current()->findObjectOfType<UIController>();
    return instance.get();
}

// onDisable drops the same two subscriptions, so both lists have to change together.
void UIController::onEnable() {
    EventRelay::subscribe(*this, &UIController::HandleEvent);
    EventRelay::subscribe(*this, &UIController::ObjectBaseEvent);
}

void UIController::onDisable() {
    EventRelay::unsubscribe(*this, &UIController::HandleEvent);
    EventRelay::unsubscribe(*this, &UIController::ObjectBaseEvent);
}

void UIController::HandleEvent(GameState state, platform::Behaviour&) {
    switch (state) {
        // This failure is also reported to the front end; a crash shows the same panel without a
        // report.
        case GameState::LeveFailed:
            showGameOver(true);
            break;
        case GameState::LevelComplete:
            completeLevel();
            break;
        case GameState::LevelFailedWithChallan:
            break;
        case GameState::LevelFailWithCrash:
            showGameOver(false);
            break;
        case GameState::SavePlayer:
            setActive(pnlGameOver, false);
            // Rearms the report, so a game over after the player was saved is reported again.
            gameOverReported_ = false;
            world().input().setCursorLocked(true);  // back to looking around
            break;
    }
}

void UIController::showGameOver(bool reportToFrontEnd) {
    setActive(pnlGameOver, true);
    // The panel's buttons need the pointer: the game does not stop for it, so the player still holds it.
    world().input().setCursorLocked(false);
    if (!reportToFrontEnd || gameOverReported_) return;
    // Set before the hooks are called, so one that throws is not called again for the same game
    // over. Repeated failure events still show the panel but stop at the check above.
    gameOverReported_ = true;
    try {
        if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->LogEvent("gameover");
        if (auto* rateUs = world().findObjectOfType<RateUsHook>()) rateUs->CheckRateUS();
    } catch (const std::exception& e) {
        world().log().info(std::string("error in  GameOver") + e.what());
    }
}

// Progress is saved only here: the record counts finished stages, and the next stage starts in this scene.
// The new record is logged, so a run shows each stage it finished.
void UIController::completeLevel() {
    GameManager& progress = GameManager::instance();
    const int next = progress.getSelectedLevel() + 1;
    progress.setCompleteLevel(next);
    progress.selectedLevel(next);
    world().log().info("completed level" + std::to_string(progress.getLevelComplete()));
    UserData::_Instance().setPickItem("NONE");
    // Finishing with level 6 selected makes it 7: the progress is saved and the carried item
    // cleared, but neither manager is moved on. From level 2 it becomes 3 and both go to the next
    // stage.
    if (progress.getSelectedLevel() >= kPastLastStage) return;
    if (boatManager) boatManager->nextPart();
    if (levelManager) levelManager->nextLevel();
}

void UIController::ObjectBaseEvent(ObjectNames objectNames, platform::Behaviour&) {
    switch (objectNames) {
        case ObjectNames::FUEL:
            runFuelFill();
            break;
        case ObjectNames::ENGINE_COVER:
            world().log().info("Engine Cover");
            break;
        case ObjectNames::CHAIN:
            setActive(IntreactPnl, true);
            break;
        case ObjectNames::SCREW:
            openToolTask(objectNames, {0, kNone, 0, 0});
            break;
        case ObjectNames::CUTABLE_CHAIN:
            openToolTask(objectNames, {1, 0, kNone, 1});
            break;
        case ObjectNames::BOX:
            openToolTask(objectNames, {2, kNone, 1, 2});
            break;
        case ObjectNames::FUEL_GALLON:
            world().log().info("event called");
            runFuelGallonFill();
            break;
        case ObjectNames::BOX_DOOR:
            // The box door is worked with the cutable chain's tool animation.
            openToolTask(objectNames, {3, 1, kNone, 1});
            break;
        default:
            break;
    }
}

// A scene that lacks an object a task needs skips the interaction rather than stopping the game.
void UIController::skipTask(ObjectNames task, const std::string& missing) {
    world().log().warning(std::string(platform::enumName(task)) + ": no " + missing +
                          " in the scene, the interaction is skipped");
}

// Checks all four indices before touching the scene, so a skipped task leaves the panel and the
// bar as they were. The first index out of range is the one logged: tool 2 with only two tools
// gives "nonUIObject[2]".
void UIController::openToolTask(ObjectNames task, const ToolTask& where) {
    std::string missing;
    if (!listed(nonUIObject, where.tool))
        missing = entryName("nonUIObject", where.tool);
    else if (!listed(targetObject, where.target))
        missing = entryName("targetObject", where.target);
    else if (!listed(actObject, where.act))
        missing = entryName("actObject", where.act);
    else if (!listed(nonUIObject, where.animatorOf))
        missing = entryName("nonUIObject", where.animatorOf);
    if (!missing.empty()) {
        skipTask(task, missing);
        return;
    }
    // The true selects animation mode, so in these tasks taps play the tool's animation instead of
    // moving it.
    nameBaseAction(entry(nonUIObject, where.tool), entry(targetObject, where.target), true,
                   entry(actObject, where.act), entry(nonUIObject, where.animatorOf));
}

void UIController::runFuelFill() {
    if (auto* sounds = world().findObjectOfType<SoundHook>()) sounds->playBoatSound();
    if (!autoHide) return;
    autoHide->gameObject().setActive(true);
    autoHide->init(1);
    // The callback holds its own copy of the panel reference rather than this controller, and
    // tests it again because it runs later.
    autoHide->setFuction([panel = autoHide] {
        if (panel) panel->gameObject().setActive(false);
    });
    autoHide->startCo();
}

// The aimed fuel tank raises this every frame; a fill already running, or an item already released, is
// left alone, so the fill is not restarted each frame and never completes more than once.
void UIController::runFuelGallonFill() {
    if (!inventoryItem || !autoHide) return;
    // An active panel stands for a fill in progress, the tag for one that has finished.
    if (autoHide->gameObject().activeSelf() || inventoryItem->gameObject().compareTag(kPickableTag)) return;
    if (!listed(actObject, kFuelItemAct)) {
        skipTask(ObjectNames::FUEL_GALLON, entryName("actObject", kFuelItemAct));
        return;
    }
    autoHide->gameObject().setActive(true);
    autoHide->setFuction(
        [item = inventoryItem, fuel = actObject[std::size_t{kFuelItemAct}], panel = autoHide] {
            if (item) {
                if (auto* collider = item->getComponent<platform::Collider>()) collider->setEnabled(true);
                item->setEnabled(true);
                // The tag is set before the panel is hidden, so while the item exists one of the
                // two conditions that block a new fill holds from the start of the fill onwards.
                item->gameObject().setTag(kPickableTag);
            }
            // The item's task record is released as well, since its type decides how the
            // interaction raycaster treats it.
            if (fuel && fuel->property) fuel->property->type = Skraal::TypeEnum::PICKABLE;
            if (panel) panel->gameObject().setActive(false);
        });
    autoHide->init(0);
    autoHide->startCo();
}

void UIController::nameBaseAction(platform::GameObject* nonUIObj, platform::GameObject* target,
                                  bool useAnimation, Skraal::ActObject* act, platform::GameObject* animator) {
    // The panel has to be shown before the bar's fields are filled in: when this activates the
    // bar, its onEnable sets useAnimation to false, which would undo the assignment below if it
    // came later.
    setActive(IntreactPnl, true);
    if (nonUIObj) nonUIObj->setActive(true);
    if (progressBar) {
        progressBar->targetObject = target;
        progressBar->useAnimation = useAnimation;
        progressBar->actObject = act;
        // The animator may belong to a different object than the tool shown, as with the box door.
        // Without one the bar still fills and completes; it just plays nothing.
        progressBar->ac = animator ? animator->getComponent<platform::Animator>() : nullptr;
        progressBar->chainObject = nonUIObj;
    }
    if (picked)
        for (auto& item : picked->PickupItems) setActive(item, false);
}

// Moves the selection only and leaves the record of completed stages alone. On the final panel 7
// becomes 8, which selectedStage clamps to the last entry of its list.
void UIController::NextLevel() {
    if (auto* sounds = world().findObjectOfType<SoundHook>()) sounds->playButtonSound();
    GameManager& progress = GameManager::instance();
    progress.selectedLevel(progress.getSelectedLevel() + 1);
    setTimeScale(1);
    world().audio().setListenerVolume(1);
    reloadScene();
}

// Act records outlive the scene, so the current stage's task data is restored before reloading.
void UIController::Retry() {
    setTimeScale(1);
    if (boatManager) boatManager->resetAct();
    if (levelManager) levelManager->resetCurrentLevel();
    if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
    reloadScene();
}

// Shows the rewarded ad only when the hook exists and reports one ready; otherwise the button does
// nothing but log.
void UIController::retryWithAds() {
    auto* ads = world().findObjectOfType<AdvertisingHook>();
    if (ads && ads->IsRewardedAd())
        ads->ShowRewardedAdd("continue", 0);
    else
        world().log().info("Ads not availible");
}

void UIController::gotoHome() {
    if (auto* sounds = world().findObjectOfType<SoundHook>()) sounds->playButtonSound();
    setTimeScale(1);
    world().scenes().load("MainMenu");
    if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
}

// Unlike gotoHome, this erases all stored preferences before it loads the menu.
void UIController::OnMainMenu() {
    world().prefs().deleteAll();
    setTimeScale(1);
    world().scenes().load("MainMenu");
}

void UIController::pause() {
    playButtonSoundGuarded();
    setActive(pnlPause, true);
    // Game time stands still until resume, or a button that loads a scene, sets the scale to 1
    // again.
    setTimeScale(0);
}

void UIController::resume() {
    playButtonSoundGuarded();
    setTimeScale(1);
    setActive(pnlPause, false);
}

void UIController::OpenPnl(platform::GameObject* Pnl) {
    if (Pnl) Pnl->setActive(true);
}

void UIController::ClosePnl(platform::GameObject* Pnl) {
    if (Pnl) Pnl->setActive(false);
}

// The lights are swapped at once; the rest of the ending runs in the routine, over several
// seconds.
void UIController::OnGameComplete() {
    world().log().info("Game complete");
    setActive(OldLights, false);
    setActive(OriginalLights, true);
    startRoutine("AfterGameComplete");
}

void UIController::OnStart() {
    world().audio().setListenerVolume(1);
}

// Plays the ending in steps: the act data is reset at once, the final boat replaces the old one
// after 2 seconds, and the level-complete panel appears 20 seconds after that.
platform::Routine UIController::AfterGameComplete() {
    if (boatManager) boatManager->OnResetAllData();
    co_await platform::waitSeconds(2);
    setActive(FadeImage, true);
    setActive(FinalBoat, true);
    setActive(OldBoat, false);
    setActive(Player, false);
    setActive(CanvasObject, false);
    world().log().info("Final boat shown");
    co_await platform::waitSeconds(20);
    if (auto* ads = world().findObjectOfType<AdvertisingHook>()) ads->ShowAdds();
    setActive(pnlLevelComplete, true);
    world().log().info("Level complete panel shown");
    // Comes after the last wait, so stopping time cannot hold up the sequence itself.
    setTimeScale(0);
}

// For pause and resume: a standard exception from the sound hook is logged and goes no further, so
// the panel and the time scale still change.
void UIController::playButtonSoundGuarded() {
    try {
        if (auto* sounds = world().findObjectOfType<SoundHook>()) sounds->playButtonSound();
    } catch (const std::exception& e) {
        world().log().info(std::string("exc====> ") + e.what());
    }
}

void UIController::setTimeScale(float scale) {
    world().time().setTimeScale(scale);
}

// Loads the active scene again by name. Whatever the new run should start from, such as the
// selected level or restored act records, must be set before this call.
void UIController::reloadScene() {
    world().scenes().load(world().scenes().activeScene().name);
}

SKRAAL_CLASS(UIController) {
    c.base<platform::Behaviour>();
    c.field("hideableObject", &UIController::hideableObject);
    c.field("pnlGameOver", &UIController::pnlGameOver);
    c.field("pnlLevelComplete", &UIController::pnlLevelComplete);
    c.field("pnlPause", &UIController::pnlPause);
    c.field("IntreactPnl", &UIController::IntreactPnl);
    c.field("boatManager", &UIController::boatManager);
    c.field("nonUIObject", &UIController::nonUIObject);
    c.field("targetObject", &UIController::targetObject);
    c.field("progressBar", &UIController::progressBar);
    c.field("actObject", &UIController::actObject);
    c.field("inventoryItem", &UIController::inventoryItem);
    c.field("levelManager", &UIController::levelManager);
    c.field("picked", &UIController::picked);
    c.field("animation", &UIController::animation);
    c.field("autoHide", &UIController::autoHide);
    c.field("FadeImage", &UIController::FadeImage);
    c.field("FinalBoat", &UIController::FinalBoat);
    c.field("OldBoat", &UIController::OldBoat);
    c.field("Player", &UIController::Player);
    c.field("CanvasObject", &UIController::CanvasObject);
    c.field("OriginalLights", &UIController::OriginalLights);
    c.field("OldLights", &UIController::OldLights);
    c.field("LastLevel", &UIController::LastLevel);
    c.method("NextLevel", &UIController::NextLevel);
    c.method("Retry", &UIController::Retry);
    c.method("retryWithAds", &UIController::retryWithAds);
    c.method("gotoHome", &UIController::gotoHome);
    c.method("OnMainMenu", &UIController::OnMainMenu);
    c.method("pause", &UIController::pause);
    c.method("resume", &UIController::resume);
    c.method("OpenPnl", &UIController::OpenPnl);
    c.method("ClosePnl", &UIController::ClosePnl);
    c.method("OnGameComplete", &UIController::OnGameComplete);
    c.method("OnStart", &UIController::OnStart);
    // OnGameComplete starts the routine by this name, so the two strings must stay equal.
    c.routine("AfterGameComplete", &UIController::AfterGameComplete);
}
