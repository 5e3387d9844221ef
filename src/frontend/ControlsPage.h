#pragma once
// The controls page of the comfort settings: one row per action of the device bindings with its
// keyboard/mouse and gamepad inputs. Choosing a row and pressing a key or button binds it there (Escape
// cancels); what the new input was taken from is shown, and "reset to defaults" brings back the designed
// bindings. The result is kept for the next start by the platform's controls. Parts, found by name below
// the page: "Row" (the inactive row copied for each action: a button with a "Label" text), "Rows" (where
// the copies go), "Status" and "Conflicts" (texts).
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {
class Controls;
class GameObject;
}  // namespace platform

class ControlsPage : public platform::Behaviour {
  public:
    // Rows per column before the next column starts, and their spacing in canvas units.
    int rowsPerColumn = 13;
    float rowHeight = 36;
    float columnWidth = 440;

    // Waits for the next key or button for the action of that row.
    void Choose(int row);
    void ResetControls();

    void onEnable() override;
    void update() override;

  private:
    platform::Controls* controls() const;
    void showRows();
    void say(const std::string& status, const std::string& conflicts = "");
    platform::GameObject* part(const std::string& name) const;

    std::vector<platform::Ref<platform::GameObject>> rows_;
    // The action waiting for an input, and the frame it was chosen in (whose presses do not count).
    std::string listening_;
    int chosenFrame_ = -1;
};
