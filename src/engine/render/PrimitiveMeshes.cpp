/*
 * Generates the built-in primitive meshes around their own origin. buildPrimitive() picks a shape,
 * which is put together from flat quads, surfaces of revolution and discs, and then adds tangents.
 * The helpers append to a mesh and count their indices from its current size, so a cylinder can be
 * a side plus two discs. Triangles are wound so that the cross product of their edges points the
 * way the surface faces.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>

#include "engine/render/MeshTangents.h"

namespace skraal::engine {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int kSegments = 24;
// Has to be even, because capsuleLike() gives half of these steps to each hemisphere.
constexpr int kRings = 12;

// right and up are half edges, so the quad is twice as long each way. They also decide which way
// it faces: up cross right, so right = +x and up = +y face -z. Swapping or negating one turns the
// quad over.
void addQuad(MeshData& m, Vector3 center, Vector3 right, Vector3 up) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 normal = Vector3::cross(up, right).normalized();
    Vector3 corners[4] = {center - right - up, center - right + up, center + right + up, center + right - up};
    Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back({corners[i], normal, uvs[i]});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // front (-z)
    addQuad(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // back
    addQuad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right
    addQuad(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
    addQuad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top
    addQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
    return m;
}

// A surface of revolution about y: each ring has a radius and a height, and a normal given as its
// outward and upward parts.
struct Ring {
    float radius;
    float y;
};

// Needs one normal per ring and at least two rings, listed from bottom to top; the other order
// would turn the triangles inward.
void revolve(MeshData& m, const std::vector<Ring>& rings, const std::vector<Vector2>& normals) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r)
        for (int s = 0; s <= kSegments; ++s) {
            float a = static_cast<float>(s) / kSegments * 2.0f * platform::mathf::kPi;
            float c = std::cos(a), sn = std::sin(a);
            Vector3 n = Vector3{c * normals[r].x, normals[r].y, sn * normals[r].x}.normalized();
            // v follows the ring's number, not its height: of a capsule's 14 rings the straight
            // side lies between numbers 6 and 7 and so takes 1/13 of the texture.
            m.vertices.push_back({{c * rings[r].radius, rings[r].y, sn * rings[r].radius},
                                  n,
                                  {static_cast<float>(s) / kSegments,
                                   static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
        }
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            std::uint32_t a = base + r * stride + s, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(i);
        }
}

// A sphere of this radius whose upper half is raised by lift and lower half lowered by it.
MeshData capsuleLike(float radius, float lift) {
    std::vector<Ring> rings;
    std::vector<Vector2> normals;
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= kRings / 2; ++i) {
            // k runs 0 to 6 and then 6 to 12, so the equator comes twice, once for each half. With
            // a lift of 0.5 the two copies sit at y = -0.5 and 0.5, and the band between them is
            // the capsule's side; with no lift they coincide and the band has no area.
            int k = half * (kRings / 2) + i;
            // From the south pole to the north: k = 3 gives -45 degrees, k = 6 the equator.
            float phi = -platform::mathf::kPi / 2 + static_cast<float>(k) / kRings * platform::mathf::kPi;
            float shift = half == 0 ? -lift : lift;
            rings.push_back({std::cos(phi) * radius, std::sin(phi) * radius + shift});
            normals.push_back({std::cos(phi), std::sin(phi)});
        }
    MeshData m;
    revolve(m, rings, normals);
    return m;
}

// facing is 1 or -1 and serves directly as the normal's y. The disc has vertices of its own, so
// the rim stays a hard edge against the side.
void addDisc(MeshData& m, float y, float radius, float facing) {
    auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        float a = static_cast<float>(s) / kSegments * 2.0f * platform::mathf::kPi;
        m.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                              {0, facing, 0},
                              {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
        std::uint32_t a = center + 1 + s, b = a + 1;
        // Going round by rising angle is seen from below as facing the viewer, so a disc that
        // faces up takes its rim points the other way round.
        if (facing > 0)
            for (std::uint32_t i : {center, b, a}) m.indices.push_back(i);
        else
            for (std::uint32_t i : {center, a, b}) m.indices.push_back(i);
    }
}

MeshData cylinder() {
    MeshData m;
    // Both rings have the same outward normal with no upward part, which keeps the side straight
    // in the light.
    revolve(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}});
    addDisc(m, 1.0f, 0.5f, 1.0f);
    addDisc(m, -1.0f, 0.5f, -1.0f);
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5});
    // The plane is 10 units wide, so a repeating texture covers one unit per copy instead of being
    // stretched over the whole.
    for (auto& v : m.vertices) v.uv = v.uv * 10.0f;
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
    return m;
}

MeshData shapeOf(platform::PrimitiveMesh mesh) {
    switch (mesh) {
        case platform::PrimitiveMesh::Box:
            return box();
        case platform::PrimitiveMesh::Sphere:
            return capsuleLike(0.5f, 0.0f);
        case platform::PrimitiveMesh::Capsule:
            return capsuleLike(0.5f, 0.5f);
        case platform::PrimitiveMesh::Cylinder:
            return cylinder();
        case platform::PrimitiveMesh::Plane:
            return plane();
        case platform::PrimitiveMesh::Quad:
            return quad();
    }
    // A value outside the enum becomes a box, which agrees with the fallback size in
    // MeshRenderer.cpp.
    return box();
}

}  // namespace

MeshData buildPrimitive(platform::PrimitiveMesh mesh) {
    MeshData data = shapeOf(mesh);
    // Comes last, since tangents are worked out from the finished positions, normals, texture
    // coordinates and indices.
    computeTangents(data);
    return data;
}

}  // namespace skraal::engine
