#pragma once
// What the engine's drawing services (the window's and the headless one) hold beside the drawing state
// every drawing service keeps: the kept height grids of the island's ground, which a terrain takes when
// it is built.
#include <utility>

#include "engine/render/TerrainHeights.h"
#include "platform/render/Render.h"

namespace skraal::engine {

class RenderService : public platform::Render {
  public:
    const TerrainHeights& terrainHeights() const { return terrainHeights_; }

  protected:
    explicit RenderService(TerrainHeights terrainHeights) : terrainHeights_(std::move(terrainHeights)) {}

  private:
    TerrainHeights terrainHeights_;
};

}  // namespace skraal::engine
