#pragma once
// The one table from device inputs to the names the game reads (axes, buttons, keys). A player can
// change it in <data dir>/input.json:
//   {"bindings": [{"input": "key:J", "button": "Jump"}, {"input": "key:K", "axis": "Vertical", "scale": -1}]}
// Entries there replace every default entry of the same device input; "none" as the name unbinds it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/DeviceState.h"
#include "platform/Input.h"

namespace skraal::engine {

// What the devices last gave each bound name.
struct BoundValues {
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, bool, std::less<>> buttons;
    std::map<std::string, bool, std::less<>> keys;
};

struct InputBinding {
    enum class Target { Axis, Button, Key };
    bool operator==(const InputBinding&) const = default;
    std::string input;
    Target target = Target::Button;
    std::string name;
    // For axes: the value a held input gives, or the factor on a device value.
    float scale = 1.0f;
};

// Which device a device input belongs to; a player rebinds keyboard and mouse, and gamepad, apart.
enum class DeviceKind { KeyboardMouse, Gamepad, Touch };
DeviceKind deviceKindOf(std::string_view input);
// Why a device input names nothing a device gives ("key:Nope"); empty when it is fine.
std::string unknownInput(std::string_view input);
// A device input that carries a value (mouse movement, a stick) rather than being held or not.
bool carriesValue(std::string_view input);

// What a player can rebind: a button, or one direction of an axis that held inputs push ("Vertical +").
struct BindableAction {
    InputBinding::Target target = InputBinding::Target::Button;
    std::string name;
    // For axes: +1 or -1.
    float direction = 1.0f;
    std::string label() const;
    bool matches(const InputBinding& binding) const;
};

class InputBindings {
  public:
    static InputBindings defaults();
    const std::vector<InputBinding>& entries() const { return entries_; }
    void add(InputBinding binding) { entries_.push_back(std::move(binding)); }

    // Applies a settings text; false with the reason (the entry and what it lacks) on a bad one, in
    // which case nothing changes.
    bool override(std::string_view json, std::string& error);
    // Reads the settings file when it exists; a missing file is no error.
    bool overrideFromFile(const std::string& path, std::string& error);

    // The buttons and held-input axis directions of the table, in the order they first appear.
    std::vector<BindableAction> bindableActions() const;
    // The held device inputs of one kind bound to the action.
    std::vector<std::string> inputsOf(const BindableAction& action, DeviceKind kind) const;
    // Binds `input` (held, keyboard/mouse or gamepad) to the action in place of the action's inputs of
    // the same kind. Any other action `input` drove loses it; their labels are returned.
    std::vector<std::string> rebind(const BindableAction& action, const std::string& input);
    // The settings text (the format `override` reads) that turns `base` into this table.
    std::string settingsText(const InputBindings& base) const;

    // Writes the bound names whose device value differs from the last one written, so idle devices
    // leave alone what another source (the input script) set; `last` carries those values over.
    void apply(const DeviceState& state, platform::Input& input, BoundValues& last) const;

  private:
    std::vector<InputBinding> entries_;
};

}  // namespace skraal::engine
