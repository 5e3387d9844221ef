#pragma once
// The level play controller: reacts to the game events of a gameplay scene, records completion, moves
// play on to the next stage inside the running scene, opens the interaction panel for task objects and
// carries out the panel buttons (retry, continue after a video, next level, home, pause, resume).
#include <string>
#include <vector>

#include "core/EventRelay.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class AutoHide;
class LevelManager;
class Noct_InventoryItem;
namespace Skraal {
class ActObject;
class BoatManager;
class PickedItemList;
class ProgressBar;
}  // namespace Skraal

class UIController : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> hideableObject;
    platform::Ref<platform::GameObject> pnlGameOver;
    platform::Ref<platform::GameObject> pnlLevelComplete;
    platform::Ref<platform::GameObject> pnlPause;
    platform::Ref<platform::GameObject> IntreactPnl;
    platform::Ref<Skraal::BoatManager> boatManager;
    // Tool objects: [0] screw, [1] cutable chain (its animator also serves the box door), [2] box, [3] box
    // door.
    std::vector<platform::Ref<platform::GameObject>> nonUIObject;
    // Released when an interaction completes: [0] cutable chain, [1] box door.
    std::vector<platform::Ref<platform::GameObject>> targetObject;
    platform::Ref<Skraal::ProgressBar> progressBar;
    // Task objects: [0] screw, [1] box, [2] the fuel item the fuel-gallon hint makes pickable.
    std::vector<platform::Ref<Skraal::ActObject>> actObject;
    platform::Ref<Noct_InventoryItem> inventoryItem;
    platform::Ref<LevelManager> levelManager;
    platform::Ref<Skraal::PickedItemList> picked;
    platform::Ref<platform::GameObject> animation;
    platform::Ref<AutoHide> autoHide;
    platform::Ref<platform::GameObject> FadeImage;
    platform::Ref<platform::GameObject> FinalBoat;
    platform::Ref<platform::GameObject> OldBoat;
    platform::Ref<platform::GameObject> Player;
    platform::Ref<platform::GameObject> CanvasObject;
    platform::Ref<platform::GameObject> OriginalLights;
    platform::Ref<platform::GameObject> OldLights;
    platform::Ref<platform::GameObject> LastLevel;

    // The scene's controller, searched for when the class-wide slot is empty.
    static UIController* Instance();

    void onEnable() override;
    void onDisable() override;

    void HandleEvent(EventRelay::GameState state, platform::Behaviour& Sender);
    void ObjectBaseEvent(Skraal::ObjectNames objectNames, platform::Behaviour& sender);
    void nameBaseAction(platform::GameObject* nonUIObj, platform::GameObject* target, bool useAnimation,
                        Skraal::ActObject* act, platform::GameObject* animator);

    // Buttons.
    void NextLevel();
    void Retry();
    void retryWithAds();
    void gotoHome();
    // Erases the whole preferences store: bind it only to a button that says it resets progress.
    void OnMainMenu();
    void pause();
    void resume();
    void OpenPnl(platform::GameObject* Pnl);
    void ClosePnl(platform::GameObject* Pnl);

    void OnGameComplete();
    void OnStart();
    platform::Routine AfterGameComplete();

  private:
    // Where a tool task finds its objects in the lists above.
    struct ToolTask {
        int tool;
        int target;
        int act;
        int animatorOf;
    };

    static platform::Ref<UIController> instance;

    void showGameOver(bool reportToFrontEnd);
    // A dead player fails the level every frame; the front end hears of each game over once, until the
    // player is saved.
    bool gameOverReported_ = false;
    void completeLevel();
    void openToolTask(Skraal::ObjectNames task, const ToolTask& where);
    void skipTask(Skraal::ObjectNames task, const std::string& missing);
    void runFuelFill();
    void runFuelGallonFill();
    void playButtonSoundGuarded();
    void setTimeScale(float scale);
    void reloadScene();
};
