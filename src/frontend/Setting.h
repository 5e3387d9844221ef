#pragma once
// The settings panel: sound effects and music on or off, graphics quality Low, Medium or High (applied at
// once), and the brightness of the scene's directional light. Choices are kept in the preferences store;
// the buttons' images show them. The panel is a plain object: more settings can sit beside these.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class Slider;
class Sprite;
}  // namespace platform

namespace Skraal {

class Setting : public platform::Behaviour {
  public:
    // [0] off / not selected, [1] on / selected.
    std::vector<platform::Sprite*> states;
    platform::Ref<platform::Button> btnSound;
    platform::Ref<platform::Button> btnMusic;
    platform::Ref<platform::Button> btnLow;
    platform::Ref<platform::Button> btnMedium;
    platform::Ref<platform::Button> btnHigh;
    platform::Ref<platform::GameObject> bgSound;
    platform::Ref<platform::GameObject> DirectionalLight;
    platform::Ref<platform::Slider> DirectionalLightSlider;

    void btnSoundSetting();
    void btnMusicSetting();
    // 1 Low, 2 Medium, 3 High; another number is stored but changes nothing else.
    void btnQualitySetting(int i);
    void OnDirectionalLightChange();
    // Shows the stored choices and applies the stored quality.
    void setupSetting();

    void awake() override;

  private:
    void show(platform::Button* button, bool on) const;
    // Marks the chosen quality button and applies its level; false for a level outside Low..High.
    bool applyQuality(int level);
};

}  // namespace Skraal
