// Trees of the island: a pine of stacked, ragged needle skirts and a broadleaf with a forked trunk and a
// lumpy crown. Each seed leans, sizes and tints its tree a little differently.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Noise.h"
#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

using platform::Color;
using platform::MeshData;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr Color kBark{0.32f, 0.24f, 0.18f, 1};

int segmentsOf(const platform::Mesh& mesh) {
    // Keeps a tree recognisably round at low detail and limits its vertices at high detail: 0
    // gives 5 segments, 200 gives 48.
    return std::clamp(mesh.detail, 5, 48);
}

// A seeded value in [lo, hi).
float pick(const platform::Mesh& mesh, int index, float lo, float hi) {
    // The index names the choice: the same index and seed give the same value again. Each use has
    // its own range of indices, so a new choice needs an unused one to vary independently.
    return lo + (hi - lo) * noise::hash(index, 17, static_cast<std::uint32_t>(mesh.seed));
}

Color tint(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}

}  // namespace

MeshData buildPineTree(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const int segments = segmentsOf(mesh);
    // w is half the width, h the full height. Profile points below are {radius, height}, with the
    // foot at 0.
    const float w = mesh.size.x * 0.5f, h = mesh.size.y;
    const float trunk = std::max(0.04f, w * 0.12f);
    const auto seed = static_cast<std::uint32_t>(mesh.seed);
    b.revolve({{trunk * 1.3f, 0}, {trunk, h * 0.3f}, {trunk * 0.4f, h * 0.85f}, {0, h * 0.9f}}, segments,
              kBark);
    // The cast drops the fraction, giving 4, 5 or 6 layers.
    const int layers = 4 + static_cast<int>(pick(mesh, 0, 0, 2.99f));
    const Color needles{0.16f, 0.26f, 0.17f, 1};
    for (int i = 0; i < layers; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(layers);
        // Skirts overlap so that no trunk shows between them. With 4 layers and h = 10, the first
        // spans 2.2 to 5.6 and the second starts at 3.95.
        float bottom = h * (0.22f + 0.7f * t), top = bottom + h * (0.34f - 0.12f * t);
        float radius = w * (1.0f - 0.7f * t) * pick(mesh, i + 1, 0.85f, 1.05f);
        // Ragged skirt edges: the rim droops and its radius varies round the tree.
        auto ragged = [&, i](int ring, float angle) {
            // Ring 1 is the rim, the second point of the profile below; the other rings keep their
            // radius.
            if (ring != 1) return 1.0f;
            return 0.8f + 0.35f * std::abs(noise::gradient(angle * 9.0f, static_cast<float>(i) * 3.1f, seed));
        };
        b.revolve({{0, bottom + h * 0.04f},
                   {radius, bottom},
                   {radius * 0.45f, bottom + (top - bottom) * 0.45f},
                   {0, top}},
                  segments, tint(needles, pick(mesh, i + 10, 0.8f, 1.2f)), ragged);
    }
    // Comes last, once all the parts are in the mesh.
    MeshBuilder::smoothNormals(data);
    return data;
}

MeshData buildLeafTree(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const int segments = segmentsOf(mesh);
    const float w = mesh.size.x * 0.5f, h = mesh.size.y;
    const float trunk = std::max(0.04f, w * 0.1f);
    const auto seed = static_cast<std::uint32_t>(mesh.seed);
    b.revolve({{trunk * 1.4f, 0}, {trunk, h * 0.25f}, {trunk * 0.8f, h * 0.5f}, {trunk * 0.3f, h * 0.62f}},
              segments, kBark);
    // Two boughs fork from the trunk towards the crown.
    for (int k = 0; k < 2; ++k) {
        float yaw = pick(mesh, 30 + k, 0, 360), lean = pick(mesh, 40 + k, 25, 40);
        // The bough is tilted first, then turned about the trunk. In the other order the yaw would
        // only spin it on its own axis, and both boughs would lean the same way.
        b.place({0, h * 0.42f, 0}, Quaternion::euler(0, yaw, 0) * Quaternion::euler(lean, 0, 0));
        b.revolve({{trunk * 0.55f, 0}, {trunk * 0.35f, h * 0.18f}, {0, h * 0.26f}}, segments, kBark);
    }
    // The crown: overlapping lumpy balls of leaves.
    const Color leaves{0.14f, 0.22f, 0.12f, 1};
    const int lumps = 5;
    for (int k = 0; k < lumps; ++k) {
        // The balls are 72 degrees (1.26 radians) apart, and the random shift stays below 1
        // radian, so they keep their order round the trunk.
        float a = static_cast<float>(k) / lumps * 6.2832f + pick(mesh, 50 + k, 0, 1);
        // Ball 0 is the large one in the middle; the other four stand round it, smaller and mostly
        // lower.
        float spread = k == 0 ? 0.0f : w * 0.45f;
        float r = w * (k == 0 ? 0.62f : pick(mesh, 60 + k, 0.4f, 0.5f));
        float y = h * (k == 0 ? 0.72f : pick(mesh, 70 + k, 0.58f, 0.7f));
        b.place({std::cos(a) * spread, y, std::sin(a) * spread});
        std::vector<Vector2> rings;
        const int count = std::max(segments / 2, 4);
        for (int i = 0; i <= count; ++i) {
            // Runs from the bottom pole to the top one, a half circle: a count of 4 gives -90,
            // -45, 0, 45 and 90 degrees.
            float phi = -1.5708f + 3.1416f * static_cast<float>(i) / static_cast<float>(count);
            rings.push_back({std::cos(phi) * r, std::sin(phi) * r * 0.85f});
        }
        // The offset k * 5.3 reads another part of the noise for each ball, so their lumps differ.
        auto lumpy = [&, k](int ring, float angle) {
            return 0.85f +
                   0.3f * noise::gradient(angle * 7.0f, static_cast<float>(ring) * 0.9f + k * 5.3f, seed);
        };
        b.revolve(rings, segments, tint(leaves, pick(mesh, 80 + k, 0.8f, 1.25f)), lumpy);
    }
    MeshBuilder::smoothNormals(data);
    return data;
}

}  // namespace skraal::engine
