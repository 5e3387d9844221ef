#pragma once
// What the player's hand does with the task object it aims at, every frame: by the object's act record
// (type, state, object name) and the carried task item, it shows the record's hint, offers the drop
// button with a completion, or changes the record and raises a task event. The first matching rule
// applies. A completion acts on the object aimed at when it was offered, wherever the player aims by the
// time the button is pressed, and runs at most once.
#include <functional>
#include <string>

#include "core/ObjectNames.h"

namespace Skraal {
class ActObject;
class ActProperty;
}  // namespace Skraal
class Noct_RaycastManager;

class TaskObjectRules {
  public:
    explicit TaskObjectRules(Noct_RaycastManager& hand) : hand_(hand) {}

    void apply(Skraal::ActObject& act);

    // The entry of the HUD's picked-item icons that stands for this task item; -1 for none.
    static int iconOf(Skraal::ObjectNames name);

  private:
    using Completion = std::function<void(Skraal::ActObject&, Noct_RaycastManager&)>;

    void foundable(Skraal::ActObject& act, Skraal::ActProperty& p);
    void inProgress(Skraal::ActObject& act, Skraal::ActProperty& p);
    void engineCover(Skraal::ActObject& act, Skraal::ActProperty& p);
    void pipe(Skraal::ActObject& act, Skraal::ActProperty& p);
    void fuelGallon(Skraal::ActObject& act, Skraal::ActProperty& p);
    // Delivering the carried item completes the slot and the stage.
    void deliver(Skraal::ActObject& act, Skraal::ActProperty& p, Skraal::ObjectNames needed, Completion done);

    bool held(Skraal::ObjectNames name) const;
    void hint(const Skraal::ActProperty& p);
    void offer(Skraal::ActObject& act, Completion done);
    void event(Skraal::ObjectNames name);

    Noct_RaycastManager& hand_;
};
