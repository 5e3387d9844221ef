#pragma once
// The drawing service of headless runs: a fixed-size screen, the scene's drawing state (where each
// object would be drawn this frame included), no pixels.
#include <utility>

#include "engine/render/InterpolatedPoses.h"
#include "engine/render/RenderService.h"

namespace skraal::engine {

class HeadlessRender final : public RenderService {
  public:
    HeadlessRender(int width, int height, TerrainHeights terrainHeights)
        : RenderService(std::move(terrainHeights)), width_(width), height_(height) {}
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    InterpolatedPoses& poses() { return poses_; }

  private:
    int width_;
    int height_;
    InterpolatedPoses poses_;
};

}  // namespace skraal::engine
