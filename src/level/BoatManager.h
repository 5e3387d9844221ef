#pragma once
// The act manager: one boat part per stage, shown as the stages are completed.
#include <vector>

#include "level/ActProperty.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace Skraal {

class BoatManager : public platform::Behaviour {
  public:
    int currentAct = 0;
    // Part i belongs to stage i and carries that stage's ActObject.
    std::vector<platform::Ref<platform::GameObject>> boatPart;
    // At least 8 records.
    std::vector<ActProperty*> Acts;

    // Logs "Next part" and "Next part<selected level>", then shows the part of the selected level.
    void nextPart();
    // Restores the task object of the selected level's part.
    void resetAct();
    // All acts back to incomplete.
    void OnResetAllData();
};

}  // namespace Skraal
