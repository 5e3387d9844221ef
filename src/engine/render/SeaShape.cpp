// The open sea: rings of vertices round the origin, close together near the island where waves are seen
// up close and ever wider apart towards the horizon, out to half of size.x. The waves themselves move
// in the surface shader, from world position and time.
#include <algorithm>
#include <cmath>

#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

using platform::MeshData;
using platform::Vector3;

MeshData buildSea(const platform::Mesh& mesh) {
    MeshData data;
    const int segments = std::clamp(mesh.detail, 8, 512);
    // Beyond some kilometres the fog has it all: a larger sea would only cost vertices.
    const float outer = std::clamp(mesh.size.x * 0.5f, 1.0f, 20000.0f);
    const float spacing = 2.0f * 3.14159265f / static_cast<float>(segments);  // ring step per radius
    std::vector<float> radii{0.0f, std::min(2.0f, outer)};
    while (radii.back() < outer) radii.push_back(std::min(outer, radii.back() * (1.0f + spacing) + 1.0f));
    for (float r : radii)
        for (int s = 0; s <= segments; ++s) {
            float a = static_cast<float>(s) / static_cast<float>(segments) * 6.2831853f;
            Vector3 p{std::cos(a) * r, 0, std::sin(a) * r};
            data.vertices.push_back({p, Vector3::up(), {p.x, p.z}});
        }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t k = 0; k + 1 < radii.size(); ++k)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = k * stride + s, b = a + stride;
            for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) data.indices.push_back(i);
        }
    return data;
}

}  // namespace skraal::engine
