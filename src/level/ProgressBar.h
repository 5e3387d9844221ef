#pragma once
// The tap-to-fill bar of the interaction panel (cutting a chain, unscrewing, opening a box). Taps add to
// the fill, the bar drains every frame, and a full bar completes the task once and closes its panel. In
// tool-motion mode each tap pushes the tool down while it creeps back up at a third of the drain rate.
#include "level/ActObject.h"
#include "level/PickedItemList.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace Skraal {

class ProgressBar : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> filler;
    // Drain rate in fill per second; also the rise speed of the tool.
    float offset = 0;
    // Handed over by the level play controller each time it opens an interaction.
    platform::Ref<platform::GameObject> chainObject;
    // Released when the bar completes; may be empty.
    platform::Ref<platform::GameObject> targetObject;
    // The panel closed on completion: the bar's own or an ancestor of it.
    platform::Ref<platform::GameObject> rootObj;
    // True: taps play the tool's animation; false: taps move the tool.
    bool useAnimation = false;
    // The tool's animator, with the bool "play".
    platform::Ref<platform::Animator> ac;
    // The task completed by the bar; may be empty.
    platform::Ref<ActObject> actObject;
    // Scene data; no operation reads it.
    float time = 1.0f;
    platform::Ref<PickedItemList> picked;
    // The tool's working position.
    platform::Vector3 position{0, 0, 0};
    bool isFull = false;

    void onEnable() override;
    void start() override;
    void update() override;

    void setProgressbarValue(float f);
    void stopAnimation();

  private:
    void resetFiller();
    void completeTask();
    void placeTool();
    void playAnimation(bool play);
};

}  // namespace Skraal
