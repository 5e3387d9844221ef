#pragma once
#include "engine/runtime/Context.h"

namespace skraal::engine {

class Window;

// The screen of headless runs, a common phone's landscape resolution.
inline constexpr int kHeadlessScreenWidth = 1280;
inline constexpr int kHeadlessScreenHeight = 720;

// Draws the scene into the window with OpenGL each frame; without a window, the headless service.
void installRender(platform::Context& ctx, Window* window = nullptr);

}  // namespace skraal::engine
