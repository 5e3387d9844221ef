/*
 * Appends simple solids and surfaces to one shared mesh. Each piece is worked out in local space
 * and sends its vertices through add(), which applies the current placement and returns the new
 * index; the piece then joins those indices into triangles. Pieces only append, so several can be
 * put into the same mesh, with place() called before each one that sits elsewhere. smoothNormals()
 * works on the whole mesh and needs its triangles, so it comes last.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace skraal::engine {

using platform::Color;
using platform::MeshData;
using platform::Vector2;
using platform::Vector3;
using platform::mathf::kPi;

// Holds until the next call; vertices already added do not move.
void MeshBuilder::place(Vector3 origin, platform::Quaternion rotation) {
    origin_ = origin;
    rotation_ = rotation;
}

namespace {

// Unit length, or straight up for a direction too short to tell.
Vector3 unit(Vector3 v) {
    // A normalized vector is about 1 long, or near 0 when there was no direction to keep, so 0.5
    // tells the two apart.
    Vector3 n = v.normalized();
    return n.magnitude() > 0.5f ? n : Vector3::up();
}

}  // namespace

std::uint32_t MeshBuilder::add(Vector3 p, Vector3 n, Vector2 uv, Color c) {
    // The point is turned and then moved; the normal is only turned, since a direction has no
    // place.
    data_.vertices.push_back({origin_ + rotation_ * p, unit(rotation_ * n), uv, c});
    return static_cast<std::uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::revolve(const std::vector<Vector2>& rings, int segments, Color color,
                          const std::function<float(int, float)>& wobble) {
    // The mesh may already hold other pieces, so this one's indices count from here.
    auto base = static_cast<std::uint32_t>(data_.vertices.size());
    const auto count = static_cast<int>(rings.size());
    for (int r = 0; r < count; ++r) {
        // The outline's slope gives the normal's upward part.
        Vector2 prev = rings[static_cast<std::size_t>(std::max(r - 1, 0))];
        Vector2 next = rings[static_cast<std::size_t>(std::min(r + 1, count - 1))];
        Vector2 along = next - prev;
        // One column more than there are segments: the last lies on the first but carries u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(segments);
            float a = t * 2.0f * kPi;
            // The last column asks wobble for angle 0, as the first does; otherwise the two could
            // differ and leave a gap.
            float radius =
                rings[static_cast<std::size_t>(r)].x * (wobble ? wobble(r, s == segments ? 0.0f : t) : 1.0f);
            Vector3 out{std::cos(a), 0, std::sin(a)};
            // The outline's direction (dr, dy) turned a right angle gives dy outward and -dr
            // upward. For a cone from (1, 0) to (0, 1) that is (-1, 1), so the normal leans
            // equally out and up; add() brings it to unit length.
            Vector3 n = Vector3{out.x * along.y, -along.x, out.z * along.y};
            add({out.x * radius, rings[static_cast<std::size_t>(r)].y, out.z * radius}, n,
                {t, static_cast<float>(r) / static_cast<float>(std::max(count - 1, 1))}, color);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(count); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a is on this ring and b straight across on the next. With 8 segments the stride is
            // 9, so ring 1, column 2 gives a = base + 11 and b = base + 20.
            std::uint32_t a = base + r * stride + s, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) data_.indices.push_back(i);
        }
}

void MeshBuilder::box(Vector3 half, Color color) {
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // Each face has four corners of its own, 24 vertices in all, so no normal is shared
            // across an edge.
            Vector3 n = axes[axis] * side;
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vector3 c = Vector3::scale(n, half);
            Vector3 hu = Vector3::scale(u, half), hv = Vector3::scale(v, half);
            std::uint32_t i0 = add(c - hu - hv, n, {0, 0}, color), i1 = add(c + hu - hv, n, {1, 0}, color);
            std::uint32_t i2 = add(c + hu + hv, n, {1, 1}, color), i3 = add(c - hu + hv, n, {0, 1}, color);
            for (std::uint32_t i : {i0, i1, i2, i0, i2, i3}) data_.indices.push_back(i);
        }
}

void MeshBuilder::loft(const std::vector<std::vector<Vector2>>& outlines, const std::vector<float>& z,
                       Color color) {
    // A single section has nothing to be joined to, and each section needs its own z.
    if (outlines.size() < 2 || outlines.size() != z.size()) return;
    const std::size_t points = outlines.front().size();
    auto base = static_cast<std::uint32_t>(data_.vertices.size());
    for (std::size_t k = 0; k < outlines.size(); ++k)
        for (std::size_t p = 0; p < points; ++p) {
            // The first outline sets the count: a shorter one repeats its last point, and a longer
            // one is cut off.
            Vector2 q = outlines[k][std::min(p, outlines[k].size() - 1)];
            add({q.x, q.y, z[k]}, Vector3::up(),
                {z[k] - z.front(), static_cast<float>(p) / static_cast<float>(points - 1)}, color);
        }
    const auto stride = static_cast<std::uint32_t>(points);
    for (std::uint32_t k = 0; k + 1 < outlines.size(); ++k)
        for (std::uint32_t p = 0; p + 1 < stride; ++p) {
            std::uint32_t a = base + k * stride + p, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) data_.indices.push_back(i);
        }
}

void MeshBuilder::triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector2 uvA, Vector2 uvB,
                           Vector2 uvC) {
    // Left at its raw length, as add() makes it a unit vector; three corners in a line give zero
    // and so end up with the upward normal.
    Vector3 n = Vector3::cross(b - a, c - a);
    std::uint32_t i0 = add(a, n, uvA, color), i1 = add(b, n, uvB, color), i2 = add(c, n, uvC, color);
    for (std::uint32_t i : {i0, i1, i2}) data_.indices.push_back(i);
}

void MeshBuilder::smoothNormals(MeshData& data) {
    std::vector<Vector3> sums(data.vertices.size(), Vector3::zero());
    for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) {
        const std::uint32_t i0 = data.indices[t], i1 = data.indices[t + 1], i2 = data.indices[t + 2];
        // Weighted by area: the cross product's length is twice the triangle's.
        Vector3 n = Vector3::cross(data.vertices[i1].position - data.vertices[i0].position,
                                   data.vertices[i2].position - data.vertices[i0].position);
        for (std::uint32_t i : {i0, i1, i2}) sums[i] += n;
    }
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (Vector3 n = sums[i].normalized(); n.magnitude() > 0.5f) data.vertices[i].normal = n;
}

}  // namespace skraal::engine
