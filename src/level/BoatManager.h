#pragma once
// The act manager: one boat part per stage, shown as the stages are completed. At level start it shows
// the parts up to the completed-level record and marks those before it finished.
#include <vector>

#include "level/ActProperty.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace Skraal {

class BoatManager : public platform::Behaviour {
  public:
    // Scene data; no operation uses it.
    int currentAct = 0;
    // Part i belongs to stage i and carries that stage's ActObject.
    std::vector<platform::Ref<platform::GameObject>> boatPart;
    // At least 8 records.
    std::vector<ActProperty*> Acts;
    // The unfinished look written by OnResetAllData.
    platform::Material* DefaultMaterial = nullptr;

    // The scene's act manager, searched for when the class-wide slot is empty.
    static BoatManager* Instance();

    void start() override;

    // Logs "Next part" and "Next part<selected level>", then shows the part of the selected level (the
    // last part for a level past it).
    void nextPart();
    // Restores the task object of the selected level's part (the last part for a level past it).
    void resetAct();
    // The first 8 acts back to incomplete with the unfinished look, and no tool left in use.
    void OnResetAllData();

  private:
    static platform::Ref<BoatManager> instance;

    void showFinishedParts();
    void resetWhenFirstTime();
};

}  // namespace Skraal
