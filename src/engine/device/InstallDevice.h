#pragma once
// Installs the device service: the desktop through SDL in window runs, a logging stand-in headless.
#include "engine/runtime/Context.h"

namespace skraal::engine {

enum class DeviceBackend { Headless, Sdl };

void installDevice(platform::Context& ctx, DeviceBackend backend);

}  // namespace skraal::engine
