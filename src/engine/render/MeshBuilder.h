#pragma once
// Pieces that the shape generators put together: surfaces of revolution, boxes, lofted sections, and
// the smooth normals of a finished mesh.
#include <functional>
#include <vector>

#include "platform/render/Mesh.h"

namespace skraal::engine {

class MeshBuilder {
  public:
    explicit MeshBuilder(platform::MeshData& data) : data_(data) {}

    // Where the next pieces go: every point and normal passes through this placement first.
    void place(platform::Vector3 origin, platform::Quaternion rotation = platform::Quaternion::identity());

    // A ring per (radius, height) pair about the local y axis, closed at either end by a point when the
    // radius there is 0; `wobble` (optional) scales the radius at (ring, angle in 0..1).
    void revolve(const std::vector<platform::Vector2>& rings, int segments, platform::Color color,
                 const std::function<float(int, float)>& wobble = {});
    // An axis-aligned box of half sizes `half` about the placement's origin.
    void box(platform::Vector3 half, platform::Color color);
    // Sections along z: each an open outline in x, y (all with the same count of points) at its z, joined
    // by quads to the next (a hull is its cross-sections from stern to bow). Textured with u along z from
    // the first section and v from the outline's first point to its last (0..1).
    void loft(const std::vector<std::vector<platform::Vector2>>& outlines, const std::vector<float>& z,
              platform::Color color);
    // One triangle with its own face normal, and texture coordinates at its corners.
    void triangle(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, platform::Color color,
                  platform::Vector2 uvA = {0, 0}, platform::Vector2 uvB = {1, 0},
                  platform::Vector2 uvC = {0, 1});

    // Normals from the triangles around each vertex (vertices at the same place stay apart: seams keep
    // their hard edges).
    static void smoothNormals(platform::MeshData& data);

  private:
    std::uint32_t add(platform::Vector3 p, platform::Vector3 n, platform::Vector2 uv, platform::Color c);
    platform::MeshData& data_;
    platform::Vector3 origin_{};
    platform::Quaternion rotation_ = platform::Quaternion::identity();
};

}  // namespace skraal::engine
