/*
 * Lists what each action is bound to, reports newly pressed inputs and changes the live table. A
 * change goes into the live table first and is saved afterwards as differences from the designed
 * one, so a failed save returns an error while the new binding stays in effect.
 */
#include "engine/input/BindingControls.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace skraal::engine {

BindingControls::BindingControls(InputBindings& live, std::string settingsFile)
    : live_(live), file_(std::move(settingsFile)) {}

// Call once per frame: a second call with the same state would empty pressed_, since heldBefore_
// then holds every held input.
void BindingControls::note(const DeviceState& state) {
    pressed_.clear();
    for (const std::string& input : state.held)
        if (!heldBefore_.contains(input)) pressed_.push_back(input);
    heldBefore_ = state.held;
}

std::vector<platform::Controls::Action> BindingControls::actions() const {
    std::vector<Action> list;
    // In the designed order, so a rebinding never moves the rows of a controls page.
    for (const BindableAction& action : designed_.bindableActions())
        list.push_back({action.label(), live_.inputsOf(action, DeviceKind::KeyboardMouse),
                        live_.inputsOf(action, DeviceKind::Gamepad)});
    return list;
}

platform::Controls::Rebinding BindingControls::rebind(std::string_view label, std::string_view input) {
    const std::vector<BindableAction> actions = designed_.bindableActions();
    const auto action =
        std::ranges::find_if(actions, [&](const BindableAction& a) { return a.label() == label; });
    if (action == actions.end()) return {{}, "no action \"" + std::string(label) + "\" to bind"};
    // These checks come before the live table is touched, so their errors leave the bindings as
    // they were.
    if (std::string unknown = unknownInput(input); !unknown.empty()) return {{}, unknown};
    if (carriesValue(input) || deviceKindOf(input) == DeviceKind::Touch)
        return {{}, "\"" + std::string(input) + "\" cannot be bound: only keys and buttons can"};
    Rebinding result{live_.rebind(*action, std::string(input)), {}};
    result.error = keep();
    return result;
}

platform::Controls::Rebinding BindingControls::resetToDefaults() {
    live_ = designed_;
    return {{}, keep()};
}

std::string BindingControls::keep() const {
    if (file_.empty()) return "no data folder: the controls hold for this run only";
    const std::string temporary = file_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << live_.settingsText(designed_);
        out.close();
        // close() flushes, so testing the stream after it also catches a late write failure, with
        // the real file still untouched.
        if (!out) return file_ + ": could not be written";
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return file_ + ": could not be written";
    }
    return {};
}

}  // namespace skraal::engine
