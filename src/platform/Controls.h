#pragma once
// The player's controls: every action of the device bindings with its keyboard/mouse and gamepad inputs,
// rebound from inside the game and kept in <data dir>/input.json, which the next start reads. Only runs
// with devices have them (Input::controls() is null in a headless run).
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Controls {
  public:
    struct Action {
        // "Jump", "Vertical +".
        std::string label;
        // Device input names: "key:Space", "mouse:left", "gamepad:a".
        std::vector<std::string> keyboardMouse;
        std::vector<std::string> gamepad;
    };
    struct Rebinding {
        // The actions that lost the input to the rebound one.
        std::vector<std::string> conflicts;
        // Why the bindings could not be kept for the next start; empty when they were.
        std::string error;
    };

    virtual ~Controls() = default;
    virtual std::vector<Action> actions() const = 0;
    // The held device inputs (keys, mouse and gamepad buttons) that went down this frame.
    virtual std::vector<std::string> pressedThisFrame() const = 0;
    // Binds the input to the action in place of its inputs of the same device and keeps the result; an
    // unknown action or an input that cannot be bound changes nothing and says why.
    virtual Rebinding rebind(std::string_view action, std::string_view input) = 0;
    // The designed bindings again, kept for the next start too.
    virtual Rebinding resetToDefaults() = 0;
};

}  // namespace platform
