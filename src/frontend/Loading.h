#pragma once
// A loading overlay with a bar and a percentage: starts an asynchronous scene load after a delay and
// destroys itself once the load is done.
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Image;
class SceneLoad;
class Text;
}  // namespace platform

class Loading : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> loadingBar;
    platform::Ref<platform::Text> LoadingCounter;
    // The load in progress; empty until one starts.
    std::shared_ptr<platform::SceneLoad> a;

    // Shows the overlay and loads the scene after `delay` seconds of game time; an interstitial shows
    // once the load has started.
    void LoadLevel(const std::string& level, float delay);
    // The same by build index, with the interstitial shown before the load starts.
    void LoadLevel(int level, float delay);

    // "12.5 %" for a progress of 0.125.
    static std::string counterText(float progress);

    void onEnable() override;
    void update() override;

  private:
    platform::Routine loadLevel(std::string level, float delay);
    platform::Routine loadLevel(int level, float delay);
};
