#pragma once
// The surfaces of Texture assets: weathered planks, plaster, corrugated metal, rusty paint, sand and grass.
// Each is a shade (0 the texture's background colour, 1 its pattern colour) and a height (0 low, 1 high)
// per pixel, grown from a seed (the same on every run) and wrapping round its edges, so the picture
// tiles without a seam. The normal map of a surface is the slope of its height.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace skraal::engine {

struct SurfaceMaps {
    int width = 0, height = 0;
    // Row by row from the bottom, like a texture's pixels.
    std::vector<float> shade, relief;
};

bool isSurfacePattern(platform::TexturePattern pattern);
SurfaceMaps surfaceMaps(platform::TexturePattern pattern, int width, int height, std::uint32_t seed);
// Unit normals in the surface's own frame (x along u, y along v, z out of it); `bumpiness` is how many
// pixels the highest relief stands above the lowest.
std::vector<platform::Vector3> surfaceNormals(const SurfaceMaps& maps, float bumpiness);

}  // namespace skraal::engine
