#pragma once
// Runs a gameplay scene's stages: restores every task object when it becomes enabled, plays the intro
// when it is due and switches on the root object of the selected stage.
#include <vector>

#include "level/LevelInfo.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class LevelManager : public platform::Behaviour {
  public:
    // One root object per stage, index = level index.
    std::vector<platform::Ref<platform::GameObject>> levels;
    std::vector<platform::Ref<platform::GameObject>> startPoints;
    platform::Ref<platform::Transform> checkPoint;
    std::vector<Skraal::LevelInfo> levelInfos;
    // Leaves the stage roots as the scene has them.
    bool testMode = false;
    int levelNumber = 0;
    // The intro sequence object.
    platform::Ref<platform::GameObject> animation;
    // Hidden while the intro plays.
    std::vector<platform::Ref<platform::GameObject>> gamePlayObject;
    bool playOnceTest = false;
    platform::Ref<platform::GameObject> envi;

    void awake() override;
    void onEnable() override;
    void start() override;

    void reseActData();
    // Restores the task objects of the selected stage, clamped to the last one.
    void resetCurrentLevel();
    // Activates the root of the selected stage, clamped to the last one.
    void nextLevel();

  private:
    void playIntroWhenDue();
};
