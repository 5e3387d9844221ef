#pragma once
// The scene-switch controller: one instance, kept across scene loads, that loads the requested scene
// asynchronously behind a background panel with a progress bar, releases what nothing refers to any
// more and then waits for the next request. A state change takes effect at the next frame.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Image;
class SceneLoad;
}  // namespace platform

class MainController : public platform::Behaviour {
  public:
    enum class eSceneState : int { Reset, Preload, Load, Unload, Postload, Run, Ready, Count };
    using UpdateDelegate = std::function<void()>;

    static inline platform::Ref<MainController> mainController;
    std::string currentScene;
    platform::Ref<platform::GameObject> bg;
    std::string nextScene;
    platform::Ref<platform::Image> LoadingBar;
    // The release of unused resources was started; the platform finishes it within its frame.
    bool resourceUnloadTask = false;
    std::shared_ptr<platform::SceneLoad> sceneLoadTask;
    eSceneState scenState = eSceneState::Reset;
    std::array<UpdateDelegate, static_cast<std::size_t>(eSceneState::Count)> updateDelegate;

    // Asks the live controller for another scene; nothing without one or for the scene already running.
    static void Switch(const std::string& next);

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void UpdateResetScene();
    void UpdatePreloadSecene();
    void UpdateLoadScene();
    void UpdateUnloadScene();
    void UpdatePostloadScene();
    void UpdateReadyScene();
    void UpdateRunScene();
    // A scene loaded without the controller (the level's home and retry buttons) is the one running now,
    // so a later switch compares against it.
    void followDirectLoads();

    // The running scene as the controller last saw it.
    std::string sceneSeen_;
};
