// The generated shapes: sound triangles, unit normals, the size they were asked for, the same vertices
// for the same fields and others for another seed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/Mesh.h"

namespace {

using namespace platform;

struct ShapeCase {
    MeshShape shape;
    Vector3 size;
    // Where the shape sits in its size (see Mesh.h): centred on the origin, standing on y = 0, or flat in it.
    // A wall or block is built at `size` in metres and drawn in the unit box its object scales to `size`.
    enum Placement { Centred, Standing, Flat, UnitBox } placement;
};

const ShapeCase kShapes[] = {
    {MeshShape::PineTree, {3.6f, 8, 3.6f}, ShapeCase::Standing},
    {MeshShape::LeafTree, {4.4f, 7, 4.4f}, ShapeCase::Standing},
    {MeshShape::Rock, {2, 1.2f, 1.5f}, ShapeCase::Centred},
    {MeshShape::Hull, {2.6f, 0.8f, 7}, ShapeCase::Centred},
    {MeshShape::Sea, {400, 0, 400}, ShapeCase::Flat},
    {MeshShape::Roof, {8.8f, 1.6f, 6.5f}, ShapeCase::Centred},
    {MeshShape::Truck, {2, 1.4f, 4}, ShapeCase::Centred},
    {MeshShape::Wall, {8, 3, 0.3f}, ShapeCase::UnitBox},
    {MeshShape::Block, {0.5f, 0.4f, 0.5f}, ShapeCase::UnitBox},
};

std::unique_ptr<Mesh> make(const ShapeCase& c, int seed = 3, int detail = 12) {
    auto m = std::make_unique<Mesh>();
    m->shape = c.shape;
    m->size = c.size;
    m->seed = seed;
    m->detail = detail;
    return m;
}

TEST(MeshShapes, TrianglesIndexTheirVerticesAndNormalsAreUnitLength) {
    for (const ShapeCase& c : kShapes) {
        auto m = make(c);
        const MeshData& d = m->data();
        SCOPED_TRACE(enumName(c.shape));
        ASSERT_GT(d.vertices.size(), 8u);
        ASSERT_EQ(d.indices.size() % 3, 0u);
        for (std::uint32_t i : d.indices) ASSERT_LT(i, d.vertices.size());
        for (const MeshVertex& v : d.vertices) {
            ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f);
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                        std::isfinite(v.position.z));
        }
        // No triangle has collapsed to a sliver of no area everywhere: most of the surface is real.
        int solid = 0;
        for (std::size_t t = 0; t < d.indices.size(); t += 3) {
            Vector3 a = d.vertices[d.indices[t]].position, b = d.vertices[d.indices[t + 1]].position,
                    cc = d.vertices[d.indices[t + 2]].position;
            solid += Vector3::cross(b - a, cc - a).magnitude() > 1e-8f;
        }
        EXPECT_GT(solid, static_cast<int>(d.indices.size() / 3) / 2);
    }
}

TEST(MeshShapes, EachShapeFillsTheSizeItWasAskedFor) {
    for (const ShapeCase& c : kShapes) {
        auto m = make(c);
        SCOPED_TRACE(enumName(c.shape));
        Vector3 lo = m->boundsMin(), hi = m->boundsMax(), half = c.size * 0.5f;
        switch (c.placement) {
            case ShapeCase::Centred:
                for (int a = 0; a < 3; ++a) {
                    EXPECT_NEAR(lo[a], -half[a], 0.02f * c.size[a] + 1e-4f) << "axis " << a;
                    EXPECT_NEAR(hi[a], half[a], 0.02f * c.size[a] + 1e-4f) << "axis " << a;
                }
                break;
            case ShapeCase::Standing:
                EXPECT_NEAR(lo.y, 0.0f, 0.1f * c.size.y);
                EXPECT_NEAR(hi.y, c.size.y, 0.12f * c.size.y);
                EXPECT_LE(std::max(-lo.x, hi.x), half.x * 1.45f);
                EXPECT_GE(std::max(-lo.x, hi.x), half.x * 0.6f);
                break;
            case ShapeCase::UnitBox:
                for (int a = 0; a < 3; ++a) {
                    EXPECT_NEAR(lo[a], -0.5f, 1e-4f) << "axis " << a;
                    EXPECT_NEAR(hi[a], 0.5f, 1e-4f) << "axis " << a;
                }
                break;
            case ShapeCase::Flat:
                EXPECT_EQ(lo.y, 0.0f);
                EXPECT_EQ(hi.y, 0.0f);
                EXPECT_NEAR(hi.x, half.x, 1e-2f * c.size.x);
                break;
        }
    }
}

TEST(MeshShapes, TheSameFieldsGiveTheSameVerticesAndAnotherSeedAnotherShape) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(enumName(c.shape));
        auto a = make(c, 5), b = make(c, 5), other = make(c, 6);
        const auto &va = a->data().vertices, &vb = b->data().vertices, &vo = other->data().vertices;
        ASSERT_EQ(va.size(), vb.size());
        bool same = true, differs = va.size() != vo.size();
        for (std::size_t i = 0; i < va.size(); ++i) {
            same &= va[i].position == vb[i].position;
            if (i < vo.size()) differs |= !(va[i].position == vo[i].position);
        }
        EXPECT_TRUE(same);
        // Seeds shape the grown things; made things (hull, roof, truck, sea) are the same for every seed.
        bool natural =
            c.shape == MeshShape::PineTree || c.shape == MeshShape::LeafTree || c.shape == MeshShape::Rock;
        EXPECT_EQ(differs, natural);
    }
}

// Normal maps need, at every vertex, a unit tangent lying in the surface and a side for the bitangent.
TEST(MeshShapes, TangentsAreUnitAndAtRightAnglesToTheNormals) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(enumName(c.shape));
        const auto mesh = make(c);
        for (const MeshVertex& v : mesh->data().vertices) {
            ASSERT_NEAR(v.tangent.magnitude(), 1.0f, 1e-3f);
            ASSERT_NEAR(Vector3::dot(v.tangent, v.normal), 0.0f, 1e-3f);
            ASSERT_TRUE(v.tangentSign == 1.0f || v.tangentSign == -1.0f);
        }
    }
}

TEST(MeshShapes, MoreDetailMeansMoreVertices) {
    for (const ShapeCase& c : kShapes) {
        // Flat faces only: nothing to round.
        if (c.shape == MeshShape::Roof || c.shape == MeshShape::Wall || c.shape == MeshShape::Block) continue;
        SCOPED_TRACE(enumName(c.shape));
        EXPECT_GT(make(c, 3, 24)->data().vertices.size(), make(c, 3, 8)->data().vertices.size());
    }
}

TEST(MeshShapes, AnOffsetMovesEveryGeneratedVertexAndTheBounds) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(enumName(c.shape));
        auto plain = make(c), moved = make(c);
        moved->offset = {0.5f, 5.5f, -2};
        const auto &vp = plain->data().vertices, &vm = moved->data().vertices;
        ASSERT_EQ(vp.size(), vm.size());
        for (std::size_t i = 0; i < vp.size(); ++i) ASSERT_EQ(vm[i].position, vp[i].position + moved->offset);
        EXPECT_EQ(moved->boundsMin(), plain->boundsMin() + moved->offset);
        EXPECT_EQ(moved->boundsMax(), plain->boundsMax() + moved->offset);
    }
}

// Whether a flat triangle of the mesh lying at height y covers the point (x, z).
bool coveredAt(const MeshData& d, float x, float z, float y) {
    for (std::size_t t = 0; t < d.indices.size(); t += 3) {
        const Vector3 a = d.vertices[d.indices[t]].position, b = d.vertices[d.indices[t + 1]].position,
                      c = d.vertices[d.indices[t + 2]].position;
        if (std::abs(a.y - y) > 1e-4f || std::abs(b.y - y) > 1e-4f || std::abs(c.y - y) > 1e-4f) continue;
        auto side = [&](Vector3 u, Vector3 v) { return (v.x - u.x) * (z - u.z) - (v.z - u.z) * (x - u.x); };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

// A roof in a flat ceiling's place: looking up from the room below meets boards at its underside, not
// the inside of the slopes.
TEST(MeshShapes, TheRoofIsClosedUnderneath) {
    auto roof = make({MeshShape::Roof, {8.8f, 2.4f, 6.5f}, ShapeCase::Centred});
    const float bottom = roof->boundsMin().y;
    const Vector2 points[] = {{0, 0}, {3.5f, 2.5f}, {-3.5f, -2.5f}, {-3.5f, 2.5f}, {3.5f, -2.5f}};
    for (Vector2 p : points)
        EXPECT_TRUE(coveredAt(roof->data(), p.x, p.y, bottom)) << "open above (" << p.x << ", " << p.y << ")";
}

// The hull lies on the beach with its keel in the sand: boards above the keel hide the sand from anyone
// looking into the boat, from the stern to where the bottom rises towards the bow.
TEST(MeshShapes, TheHullHasFloorboardsAboveItsKeel) {
    auto hull = make({MeshShape::Hull, {2.6f, 0.8f, 7}, ShapeCase::Centred}, 3, 24);
    const float floor = -0.4f * 0.6f;
    for (float z : {-3.3f, -2.0f, 0.0f, 1.5f})
        for (float x : {0.0f, 0.3f, -0.3f})
            EXPECT_TRUE(coveredAt(hull->data(), x, z, floor)) << "sand shows at (" << x << ", " << z << ")";
}

TEST(MeshShapes, ReplacedVerticesGetANewVersionAndBounds) {
    Mesh m;
    auto before = m.version();
    MeshData d;
    d.vertices = {{{-1, 0, 0}, {0, 1, 0}, {}}, {{2, 3, 0}, {0, 1, 0}, {}}, {{0, 0, 4}, {0, 1, 0}, {}}};
    d.indices = {0, 1, 2};
    m.setData(d);
    EXPECT_NE(m.version(), before);
    EXPECT_EQ(m.boundsMin(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(m.boundsMax(), (Vector3{2, 3, 4}));
    Mesh another;
    EXPECT_NE(another.version(), m.version()) << "a mesh made where another was never shows its GPU copy";
}

// The terrain's ground is made only when something draws it, once, and replaces what the mesh had.
TEST(MeshShapes, AMadeMeshIsMadeOnceWhenFirstAskedFor) {
    Mesh m;
    m.setData({{{{5, 5, 5}, {0, 1, 0}, {}}}, {}});
    const auto before = m.version();
    int made = 0;
    m.setMaker([&made] {
        ++made;
        MeshData d;
        d.vertices = {{{-1, 0, 0}, {0, 1, 0}, {}}, {{2, 3, 0}, {0, 1, 0}, {}}, {{0, 0, 4}, {0, 1, 0}, {}}};
        d.indices = {0, 1, 2};
        return d;
    });
    EXPECT_EQ(made, 0) << "nothing has asked for the vertices yet";
    EXPECT_NE(m.version(), before);
    EXPECT_EQ(m.boundsMin(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(m.boundsMax(), (Vector3{2, 3, 4}));
    EXPECT_EQ(m.data().vertices.size(), 3u);
    EXPECT_EQ(made, 1);
}

}  // namespace
