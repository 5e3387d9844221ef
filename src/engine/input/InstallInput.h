#pragma once
#include <string>

#include "engine/runtime/Context.h"

namespace skraal::engine {

class Window;
class SdlDevices;

// The window's devices as an input source, with the default bindings changed by
// <data dir>/input.json; a bad settings file writes an error to the log and keeps the defaults. The
// touch controls show in the window's UI when that is installed first. Headless runs have no devices (their
// input comes from the input script), so this returns null without a window.
SdlDevices* installInput(platform::Context& ctx, Window* window);

}  // namespace skraal::engine
