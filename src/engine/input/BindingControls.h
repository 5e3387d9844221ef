#pragma once
// The player's rebinding of the device bindings (platform::Controls): changes the table the devices apply
// and keeps it, as the differences from the designed table, in the settings file the next start reads.
#include <set>
#include <string>
#include <vector>

#include "engine/input/DeviceState.h"
#include "engine/input/InputBindings.h"
#include "platform/Controls.h"

namespace skraal::engine {

class BindingControls final : public platform::Controls {
  public:
    // `settingsFile` empty: the changes hold for this run only, and each says so.
    BindingControls(InputBindings& live, std::string settingsFile);

    // What the devices report this frame, for the inputs that went down.
    void note(const DeviceState& state);

    std::vector<Action> actions() const override;
    std::vector<std::string> pressedThisFrame() const override { return pressed_; }
    Rebinding rebind(std::string_view action, std::string_view input) override;
    Rebinding resetToDefaults() override;

  private:
    // Writes the settings file by rename from a temporary one; the reason when it could not.
    std::string keep() const;

    InputBindings& live_;
    const InputBindings designed_ = InputBindings::defaults();
    std::string file_;
    std::set<std::string, std::less<>> heldBefore_;
    std::vector<std::string> pressed_;
};

}  // namespace skraal::engine
