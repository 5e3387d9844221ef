// Walls with windows and doorways, and the tangents normal maps are laid along.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/MeshTangents.h"
#include "platform/render/Mesh.h"

namespace {

using namespace platform;

// The safe building's back wall: 8 m long, 3 m high, 0.3 m thick, a window 0.9 m wide from 1 m up.
std::unique_ptr<Mesh> backWall() {
    auto m = std::make_unique<Mesh>();
    m->shape = MeshShape::Wall;
    m->size = {8, 3, 0.3f};
    m->openings = {{0.6f, 1, 0.9f, 1}};
    return m;
}

// Whether a triangle of the mesh lying flat in the plane z = `z` (in metres, the mesh's unit box scaled
// back by `size`) covers the point (x, y), and the vertex colour of the first that does.
const MeshVertex* faceAt(const Mesh& mesh, Vector3 size, float x, float y, float z) {
    const MeshData& d = mesh.data();
    for (std::size_t t = 0; t < d.indices.size(); t += 3) {
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = Vector3::scale(d.vertices[d.indices[t + k]].position, size);
        if (std::abs(p[0].z - z) > 1e-4f || std::abs(p[1].z - z) > 1e-4f || std::abs(p[2].z - z) > 1e-4f)
            continue;
        auto side = [&](Vector3 u, Vector3 v) { return (v.x - u.x) * (y - u.y) - (v.y - u.y) * (x - u.x); };
        const float s0 = side(p[0], p[1]), s1 = side(p[1], p[2]), s2 = side(p[2], p[0]);
        if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) return &d.vertices[d.indices[t]];
    }
    return nullptr;
}

// In metres from the wall's middle: the window spans 0.6 to 1.5 m along and -0.5 to 0.5 m up (1 m up
// from the foot, 1 m high, in a 3 m wall).
TEST(WallShape, AWindowIsAHoleInBothFacesWithADarkPaneHalfwayThrough) {
    auto wall = backWall();
    const Vector3 size = wall->size;
    for (float face : {-0.15f, 0.15f}) {
        EXPECT_EQ(faceAt(*wall, size, 1.05f, 0.2f, face), nullptr) << "the face is open at the window";
        EXPECT_NE(faceAt(*wall, size, -2.0f, 0.3f, face), nullptr) << "and closed beside it";
        EXPECT_NE(faceAt(*wall, size, 1.05f, -1.0f, face), nullptr) << "and below it";
    }
    // The pane, off its glazing bars, is dark glass; the wall's faces keep the material's own colour.
    const MeshVertex* pane = faceAt(*wall, size, 0.8f, 0.2f, 0.0f);
    ASSERT_NE(pane, nullptr);
    EXPECT_LT(pane->color.r, 0.2f);
    EXPECT_EQ(faceAt(*wall, size, -2.0f, 0.3f, 0.15f)->color, Color::white());
}

TEST(WallShape, ADoorwayBelowALintelIsFramedDownToTheFloor) {
    Mesh lintel;
    lintel.shape = MeshShape::Wall;
    lintel.size = {2, 0.5f, 0.3f};
    lintel.openings = {{-1, -2.5f, 2, 2.5f}};
    // The jambs reach the floor, 2.5 m below the lintel's foot: 2.75 m below its middle, 5.5 units of
    // its 0.5 m height; and they stand a little proud of both faces.
    EXPECT_NEAR(lintel.boundsMin().y, -5.5f, 1e-3f);
    EXPECT_LT(lintel.boundsMin().z, -0.5f);
    EXPECT_GT(lintel.boundsMax().z, 0.5f);
    Mesh plain;
    plain.shape = MeshShape::Wall;
    plain.size = lintel.size;
    EXPECT_GT(lintel.data().vertices.size(), plain.data().vertices.size());
}

TEST(WallShape, AWallAlongZRunsItsOpeningsAlongZ) {
    Mesh side;
    side.shape = MeshShape::Wall;
    side.size = {0.3f, 3, 6};
    side.openings = {{-0.2f, 1, 1, 1}};
    // The window's sill stands proud of the faces through x, not z.
    EXPECT_LT(side.boundsMin().x, -0.5f);
    EXPECT_NEAR(side.boundsMin().z, -0.5f, 1e-4f);
    EXPECT_NEAR(side.boundsMax().z, 0.5f, 1e-4f);
}

// A square in the x, y plane facing +z, textured with u along +x (or, mirrored, along -x) and v along +y.
MeshData square(bool mirrored) {
    MeshData d;
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
    d.vertices = {{{0, 0, 0}, {0, 0, 1}, {u0, 0}},
                  {{1, 0, 0}, {0, 0, 1}, {u1, 0}},
                  {{1, 1, 0}, {0, 0, 1}, {u1, 1}},
                  {{0, 1, 0}, {0, 0, 1}, {u0, 1}}};
    d.indices = {0, 1, 2, 0, 2, 3};
    return d;
}

TEST(MeshTangents, FollowTheTextureAcrossTheSurface) {
    struct Case {
        bool mirrored;
        Vector3 tangent;
        float sign;
    };
    for (Case c : {Case{false, {1, 0, 0}, 1.0f}, Case{true, {-1, 0, 0}, -1.0f}}) {
        MeshData d = square(c.mirrored);
        skraal::engine::computeTangents(d);
        for (const MeshVertex& v : d.vertices) {
            EXPECT_NEAR(Vector3::distance(v.tangent, c.tangent), 0.0f, 1e-5f) << "mirrored " << c.mirrored;
            EXPECT_EQ(v.tangentSign, c.sign) << "mirrored " << c.mirrored;
        }
    }
}

TEST(MeshTangents, ATriangleWithoutTextureSpreadStillGetsAUnitTangentInItsPlane) {
    MeshData d = square(false);
    for (MeshVertex& v : d.vertices) v.uv = {0.5f, 0.5f};
    skraal::engine::computeTangents(d);
    for (const MeshVertex& v : d.vertices) {
        EXPECT_NEAR(v.tangent.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::dot(v.tangent, v.normal), 0.0f, 1e-5f);
    }
}

}  // namespace
