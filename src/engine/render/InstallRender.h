#pragma once
#include <string>

#include "engine/runtime/Context.h"

namespace skraal::engine {

class Window;

// The screen of headless runs, a common phone's landscape resolution.
inline constexpr int kHeadlessScreenWidth = 1280;
inline constexpr int kHeadlessScreenHeight = 720;

// Draws the scene into the window with OpenGL each frame; without a window, the headless service. Either
// keeps the heights of generated ground in the data directory and takes them from `shippedHeights`
// (TerrainHeights).
void installRender(platform::Context& ctx, Window* window = nullptr, std::string shippedHeights = "");

}  // namespace skraal::engine
