#pragma once
// The fading loading screen: one screen, made from its template on first use and kept across scene
// loads. It fades in while the scene loads, lets the scene become the running one only once fully
// opaque, then fades out and hides.
#include <array>
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
class SceneLoad;
}  // namespace platform

class Noct_LoadingScreen : public platform::Behaviour {
  public:
    static inline platform::Ref<Noct_LoadingScreen> instance;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Image> topPanel;
    platform::Ref<platform::Image> downPanel;
    platform::Ref<platform::Text> status;
    // Alpha change per second.
    float animationSpeed = 1.25f;
    std::shared_ptr<platform::SceneLoad> loadingProcess;

    // Shows the screen (made from the template's loading screen the first time) and loads the scene
    // behind it.
    static void LoadScene(const std::string& sceneName, platform::GameObject* loadingPrefab);

    void awake() override;
    void update() override;

  private:
    std::array<platform::Graphic*, 4> parts() const {
        return {background.get(), topPanel.get(), downPanel.get(), status.get()};
    }
    // Moves the four alphas by this much; the new alpha of the status line.
    float fade(float change);
};
