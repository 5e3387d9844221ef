#pragma once
// Makes the level buttons clickable up to the player's progress: the children of rootObject in level
// order, the first one clickable as the scene has it, child k once k levels are completed.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class DebugModule;

class LevelSelectionManager : public platform::Behaviour {
  public:
    DebugModule* debugModule = nullptr;
    platform::Ref<platform::GameObject> rootObject;
    // Test mode forces this progress for one visit of the screen, then erases the whole store.
    bool isTestMode = false;
    int unlockLevel = 0;

    // Children 1 to index, inclusive.
    void UnlockLevel(int index);

    void awake() override;

  private:
    void debugLog(const std::string& line) const;
};
