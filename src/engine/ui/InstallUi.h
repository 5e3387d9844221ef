#pragma once
#include "engine/runtime/Context.h"

namespace skraal::engine {

class Window;

// Draws the canvases and the GUI pass into the window with Dear ImGui; without a window, the headless
// service that keeps every widget's state and the GUI pass's draws.
void installUi(platform::Context& ctx, Window* window = nullptr);

}  // namespace skraal::engine
