#pragma once
// The drawing service of headless runs: a fixed-size screen, the scene's drawing state (where each
// object would be drawn this frame included), no pixels.
#include "engine/render/InterpolatedPoses.h"
#include "platform/render/Render.h"

namespace skraal::engine {

class HeadlessRender final : public platform::Render {
  public:
    HeadlessRender(int width, int height) : width_(width), height_(height) {}
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    InterpolatedPoses& poses() { return poses_; }

  private:
    int width_;
    int height_;
    InterpolatedPoses poses_;
};

}  // namespace skraal::engine
