#pragma once
// Installs the device service: the desktop through SDL in window runs, a logging stand-in headless.
// With a window, the device follows its keyboard focus (checked after each frame's updates).
#include "engine/runtime/Context.h"

namespace skraal::engine {

class Window;

enum class DeviceBackend { Headless, Sdl };

void installDevice(platform::Context& ctx, DeviceBackend backend, const Window* window = nullptr);

}  // namespace skraal::engine
