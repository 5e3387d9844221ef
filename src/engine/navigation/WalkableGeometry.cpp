/*
 * Gathers the active geometry of a world into one indexed triangle list and computes a hash of it.
 * collect() hands components to add(), which checks them, moves their points to world space and
 * appends them, or takes back what it appended. The three arrays grow together: three floats per
 * vertex, three indices and one flag per triangle. The hash covers their bytes in order, so
 * visiting the same objects in another order gives another hash.
 */
#include "engine/navigation/WalkableGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Fnv1a.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/World.h"

namespace skraal::engine {

using platform::fnv1a;
using platform::NavMeshGeometry;
using platform::Vector3;

// A component that is refused is logged and skipped; the others on the same object still go in.
WalkableGeometry WalkableGeometry::collect(const platform::World& world) {
    WalkableGeometry out;
    for (platform::GameObject* object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (NavMeshGeometry* geometry : object->getComponents<NavMeshGeometry>()) {
            if (auto fault = out.add(*geometry))
                world.log().error("NavMeshGeometry on " + object->path() +
                                  " left out of the navigation mesh: " + *fault);
        }
    }
    return out;
}

std::optional<std::string> WalkableGeometry::add(const NavMeshGeometry& geometry) {
    if (geometry.shape == platform::NavMeshGeometryShape::Triangles) {
        const auto& tris = geometry.triangles;
        const int count = static_cast<int>(geometry.vertices.size());
        bool valid = tris.size() % 3 == 0;
        // Checked against this component's own vertices and before anything is appended, so a
        // failure here has nothing to undo.
        for (int index : tris) valid = valid && index >= 0 && index < count;
        if (!valid)
            return "triangles need three indices each, every one below the vertex count " +
                   std::to_string(count);
    }
    // The marks use different units: this one counts floats, the next counts triangles, which is
    // why the index array is cut back to three times its mark.
    const std::size_t vertexMark = vertices_.size();
    const std::size_t triangleMark = walkable_.size();
    if (geometry.shape == platform::NavMeshGeometryShape::Box)
        addBox(geometry);
    else
        addTriangles(geometry);
    // Recast bounds and voxelises the geometry unchecked: an infinite or undefined point (a huge scale,
    // a broken transform) would spoil the whole grid.
    const bool finite = std::all_of(vertices_.begin() + static_cast<std::ptrdiff_t>(vertexMark),
                                    vertices_.end(), [](float v) { return std::isfinite(v); });
    if (finite) return {};
    // All three arrays return to their marks, so the indices of geometry added later still match
    // its vertices.
    vertices_.resize(vertexMark);
    triangles_.resize(triangleMark * 3);
    walkable_.resize(triangleMark);
    return "its world-space vertices are not finite";
}

void WalkableGeometry::addBox(const NavMeshGeometry& geometry) {
    const platform::Matrix4x4 toWorld = geometry.transform().localToWorldMatrix();
    const Vector3 half = geometry.size * 0.5f;
    std::array<Vector3, 8> local;
    // The bits of i choose the signs: 5 is binary 101, which gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        local[i] = geometry.center +
                   Vector3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    // Taken before the corners are appended, so it is the index of corner 0 in the shared list.
    const int first = static_cast<int>(vertices_.size() / 3);
    for (Vector3 corner : local) addVertex(toWorld.multiplyPoint(corner));
    // Corners by bit (x = 1, y = 2, z = 4), each face going round its quad.
    static constexpr std::array<std::array<int, 4>, 6> kFaces{
        {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
    static constexpr std::array<Vector3, 6> kOutward{
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}}};
    for (std::size_t i = 0; i < kFaces.size(); ++i) {
        auto f = kFaces[i];
        // The mesh builder takes a face as seen from outside when its corners turn clockwise.
        Vector3 outward = kOutward[i];
        // For the first face, the edges from corner 0 to 2 and to 6 give a normal along +x, but
        // the face looks along -x. Swapping the second and fourth corner turns 0, 2, 6, 4 into 0,
        // 4, 6, 2 and keeps the diagonal used below.
        Vector3 normal = Vector3::cross(local[f[1]] - local[f[0]], local[f[2]] - local[f[0]]);
        if (Vector3::dot(normal, outward) < 0.0f) std::swap(f[1], f[3]);
        addTriangle(first + f[0], first + f[1], first + f[2], geometry.walkable);
        addTriangle(first + f[0], first + f[2], first + f[3], geometry.walkable);
    }
}

// Local indices are shifted by the vertices already stored: with 8 present, index 2 becomes 10.
void WalkableGeometry::addTriangles(const NavMeshGeometry& geometry) {
    const platform::Matrix4x4 toWorld = geometry.transform().localToWorldMatrix();
    int first = static_cast<int>(vertices_.size() / 3);
    for (Vector3 v : geometry.vertices) addVertex(toWorld.multiplyPoint(v));
    const auto& t = geometry.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        addTriangle(first + t[i], first + t[i + 1], first + t[i + 2], geometry.walkable);
}

int WalkableGeometry::addVertex(Vector3 p) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    return static_cast<int>(vertices_.size() / 3) - 1;
}

// Appends to both arrays at once, which keeps flag n belonging to the indices from 3n to 3n + 2.
void WalkableGeometry::addTriangle(int a, int b, int c, bool walkable) {
    triangles_.insert(triangles_.end(), {a, b, c});
    walkable_.push_back(walkable ? 1 : 0);
}

std::uint64_t WalkableGeometry::contentHash(const NavMeshBakeSettings& settings) const {
    std::uint64_t h = fnv1a(&settings, sizeof settings);
    h = fnv1a(vertices_.data(), vertices_.size() * sizeof(float), h);
    h = fnv1a(triangles_.data(), triangles_.size() * sizeof(int), h);
    return fnv1a(walkable_.data(), walkable_.size(), h);
}

}  // namespace skraal::engine
