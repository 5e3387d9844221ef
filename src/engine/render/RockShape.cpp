// A boulder: a ball cut by a few seeded planes, so it has flat faces and sharp edges like split stone,
// then roughened; centred on its origin and filling `size` (it takes the place of a box).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Noise.h"
#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

using platform::Color;
using platform::MeshData;
using platform::Vector2;
using platform::Vector3;

MeshData buildRock(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const int segments = std::clamp(mesh.detail, 6, 48);
    const int rings = std::max(segments / 2, 3);
    const auto seed = static_cast<std::uint32_t>(mesh.seed);
    std::vector<Vector2> outline;
    for (int i = 0; i <= rings; ++i) {
        float phi = -1.5708f + 3.1416f * static_cast<float>(i) / static_cast<float>(rings);
        outline.push_back({std::cos(phi), std::sin(phi)});
    }
    b.revolve(outline, segments, Color{0.42f, 0.41f, 0.40f, 1});

    // The cutting planes: a seeded normal and how far from the centre it cuts.
    struct Cut {
        Vector3 normal;
        float distance;
    };
    std::vector<Cut> cuts;
    for (int k = 0; k < 9; ++k) {
        float yaw = noise::hash(k, 1, seed) * 6.2832f, pitch = (noise::hash(k, 2, seed) - 0.4f) * 2.6f;
        Vector3 n{std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
        cuts.push_back({n, 0.62f + 0.3f * noise::hash(k, 3, seed)});
    }
    cuts.push_back({Vector3::down(), 0.55f});  // a flat underside to sit on
    for (auto& v : data.vertices) {
        Vector3 d = v.position.magnitude() > 1e-6f ? v.position.normalized() : Vector3::up();
        float reach = 1.0f;
        for (const Cut& c : cuts) {
            float along = Vector3::dot(d, c.normal);
            if (along > 1e-4f) reach = std::min(reach, c.distance / along);
        }
        reach *= 1.0f + 0.05f * noise::gradient(d.x * 4.0f + d.y * 2.0f, d.z * 4.0f - d.y * 3.0f, seed);
        v.position = d * reach;
        // Lichen and damp patches darken parts of the stone.
        float patch = 0.8f + 0.25f * noise::gradient(d.x * 3.0f, d.z * 3.0f + d.y * 2.0f, seed + 7u);
        v.color = Color{v.color.r * patch, v.color.g * patch * 1.04f, v.color.b * patch, 1};
    }
    // Fit the box: scaled so the stone fills `size`, centred on the origin.
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max()};
    Vector3 hi = -lo;
    for (const auto& v : data.vertices) {
        lo = Vector3::min(lo, v.position);
        hi = Vector3::max(hi, v.position);
    }
    Vector3 centre = (lo + hi) * 0.5f, extent = hi - lo;
    for (auto& v : data.vertices)
        for (int axis = 0; axis < 3; ++axis)
            v.position[axis] =
                (v.position[axis] - centre[axis]) / std::max(extent[axis], 1e-4f) * mesh.size[axis];
    MeshBuilder::smoothNormals(data);
    return data;
}

}  // namespace skraal::engine
