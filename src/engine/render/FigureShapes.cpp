// The monster's body: a gaunt, too-tall figure. The body rises from the hips (y = 0): a narrow pelvis,
// a ribcage hunched forward (+z is its front), bony shoulders, a long neck and a long skull. Limbs hang
// from their joint (y = 0) down to -size.y, thinning to a knee or elbow halfway and ending in a long
// hand or foot, so a pivot at the hip or shoulder swings them.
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

constexpr Color kSkin{0.55f, 0.52f, 0.5f, 1};

int segmentsOf(const platform::Mesh& mesh) {
    return std::clamp(mesh.detail, 6, 48);
}

}  // namespace

MeshData buildFigure(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const int segments = segmentsOf(mesh);
    const float w = mesh.size.x * 0.5f, h = mesh.size.y, d = mesh.size.z * 0.5f;
    const auto seed = static_cast<std::uint32_t>(mesh.seed);
    // Ribs show through: the torso's radius ripples up its length.
    auto ribs = [seed](int ring, float angle) {
        return 1.0f + 0.04f * std::sin(static_cast<float>(ring) * 2.7f) +
               0.03f * noise::gradient(angle * 6.0f, static_cast<float>(ring), seed);
    };
    // Torso, hunched: tilted forward about the hips.
    b.place({0, 0, 0}, Quaternion::euler(12, 0, 0));
    b.revolve({{0, -h * 0.03f},
               {w * 0.55f, 0},
               {w * 0.42f, h * 0.12f},
               {w * 0.5f, h * 0.3f},
               {w * 0.75f, h * 0.5f},
               {w * 0.9f, h * 0.6f},
               {w * 0.35f, h * 0.66f},
               {0, h * 0.68f}},
              segments, kSkin, ribs);
    // Shoulder knobs, wide apart.
    for (float side : {-1.0f, 1.0f}) {
        b.place(Quaternion::euler(12, 0, 0) * Vector3{side * w * 0.95f, h * 0.6f, 0});
        b.revolve({{0, -w * 0.22f}, {w * 0.2f, -w * 0.1f}, {w * 0.2f, w * 0.1f}, {0, w * 0.2f}}, segments,
                  kSkin);
    }
    // Neck and the long skull, pushed forward by the hunch.
    const Vector3 neck = Quaternion::euler(12, 0, 0) * Vector3{0, h * 0.64f, 0};
    b.place(neck, Quaternion::euler(25, 0, 0));
    b.revolve({{w * 0.16f, 0}, {w * 0.12f, h * 0.12f}, {w * 0.14f, h * 0.16f}}, segments, kSkin);
    b.place(neck + Vector3{0, h * 0.14f, d * 0.25f});
    b.revolve({{0, 0},
               {w * 0.28f, h * 0.02f},
               {w * 0.34f, h * 0.12f},
               {w * 0.36f, h * 0.22f},
               {w * 0.3f, h * 0.3f},
               {0, h * 0.33f}},
              segments, Color{0.6f, 0.57f, 0.55f, 1});
    MeshBuilder::smoothNormals(data);
    return data;
}

MeshData buildLimb(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const int segments = segmentsOf(mesh);
    const float r = mesh.size.x * 0.5f, l = mesh.size.y, foot = mesh.size.z;
    // Joint knobs and wasted muscle between them.
    b.revolve({{0, 0},
               {r * 0.9f, -l * 0.02f},
               {r, -l * 0.12f},
               {r * 0.55f, -l * 0.42f},
               {r * 0.75f, -l * 0.5f},
               {r * 0.5f, -l * 0.58f},
               {r * 0.35f, -l * 0.92f},
               {r * 0.45f, -l * 0.96f},
               {0, -l}},
              segments, kSkin);
    // The long hand or foot, reaching forward (+z) from the end.
    b.place({0, -l * 0.97f, 0}, Quaternion::euler(80, 0, 0));
    b.revolve({{r * 0.4f, 0}, {r * 0.45f, foot * 0.4f}, {r * 0.2f, foot * 0.9f}, {0, foot}}, segments, kSkin);
    MeshBuilder::smoothNormals(data);
    return data;
}

}  // namespace skraal::engine
