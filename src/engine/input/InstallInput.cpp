/*
 * Builds the device source for a window, with the player's settings laid over the default
 * bindings, and registers it with the context's input. The source has to exist first: the binding
 * controls are given the table inside it, its observer feeds those controls, and the overlay reads
 * its touch state.
 */
#include "engine/input/InstallInput.h"

#include <filesystem>
#include <memory>

#include "engine/input/BindingControls.h"
#include "engine/input/SdlDevices.h"
#include "engine/input/TouchOverlay.h"
#include "engine/ui/ImGuiUi.h"

namespace skraal::engine {

SdlDevices* installInput(platform::Context& ctx, Window* window) {
    if (!window) return nullptr;
    InputBindings bindings = InputBindings::defaults();
    std::string error;
    const std::string settings = ctx.options().dataDir.empty()
                                     ? ""
                                     : (std::filesystem::path(ctx.options().dataDir) / "input.json").string();
    // An empty data directory leaves the path empty, which skips the override without an error.
    if (!settings.empty() && !bindings.overrideFromFile(settings, error)) ctx.log().error(error);
    auto devices = std::make_shared<SdlDevices>(*window, ctx.time(), std::move(bindings));
    ctx.input().addSource(devices);
    auto controls = std::make_shared<BindingControls>(devices->bindings(), settings);
    // The observer holds a plain pointer; the shared ownership goes to the input through
    // setControls.
    devices->setStateObserver(
        [controls = controls.get()](const DeviceState& state) { controls->note(state); });
    ctx.input().setControls(controls);
    if (auto* ui = dynamic_cast<ImGuiUi*>(ctx.services().ui)) showTouchControls(*ui, *devices);
    return devices.get();
}

}  // namespace skraal::engine
