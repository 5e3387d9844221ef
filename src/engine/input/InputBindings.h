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
    std::string input;
    Target target = Target::Button;
    std::string name;
    // For axes: the value a held input gives, or the factor on a device value.
    float scale = 1.0f;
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

    // Writes the bound names whose device value differs from the last one written, so idle devices
    // leave alone what another source (the input script) set; `last` carries those values over.
    void apply(const DeviceState& state, platform::Input& input, BoundValues& last) const;

  private:
    std::vector<InputBinding> entries_;
};

}  // namespace skraal::engine
