// A wall in a box's place, built at its real size in metres and drawn in the unit box its object scales
// to that size, so boards and frames keep their proportions. The longer of x and z runs along the wall,
// the shorter through it. Each opening (left edge along the wall from its middle, bottom above the wall's
// foot, width, height) is framed on both faces: one inside the wall is a window (a recess to a dark pane
// behind a cross of glazing bars, a sill below); one that reaches the wall's foot or lies below it is a
// doorway (two jambs and a head through the wall's thickness). Faces are textured in metres.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

using platform::Color;
using platform::MeshData;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

namespace {

// Wall space: x along the wall, y up, z through it.
struct Span {
    float lo, hi;
    bool empty() const { return hi - lo < 1e-4f; }
};

class WallBuilder {
  public:
    explicit WallBuilder(MeshData& data) : data_(data) {}

    // A flat rectangle from `corner` along `u` and `v`, facing `normal`, textured in metres.
    void quad(Vector3 corner, Vector3 u, Vector3 v, Vector3 normal, Color color, bool textured = true) {
        const auto base = static_cast<std::uint32_t>(data_.vertices.size());
        const Vector3 points[4] = {corner, corner + u, corner + u + v, corner + v};
        for (const Vector3& p : points)
            data_.vertices.push_back({p, normal, textured ? metric(p, normal) : Vector2{}, color});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) data_.indices.push_back(base + i);
    }

    // An axis-aligned block between two corners.
    void block(Vector3 lo, Vector3 hi, Color color) {
        const Vector3 d = hi - lo;
        quad(lo, {d.x, 0, 0}, {0, d.y, 0}, {0, 0, -1}, color);
        quad({lo.x, lo.y, hi.z}, {d.x, 0, 0}, {0, d.y, 0}, {0, 0, 1}, color);
        quad(lo, {0, 0, d.z}, {0, d.y, 0}, {-1, 0, 0}, color);
        quad({hi.x, lo.y, lo.z}, {0, 0, d.z}, {0, d.y, 0}, {1, 0, 0}, color);
        quad(lo, {d.x, 0, 0}, {0, 0, d.z}, {0, -1, 0}, color);
        quad({lo.x, hi.y, lo.z}, {d.x, 0, 0}, {0, 0, d.z}, {0, 1, 0}, color);
    }

  private:
    // Texture coordinates in metres across the face, whichever way it faces.
    static Vector2 metric(Vector3 p, Vector3 n) {
        if (std::abs(n.z) > 0.5f) return {p.x, p.y};
        if (std::abs(n.x) > 0.5f) return {p.z, p.y};
        return {p.x, p.z};
    }
    MeshData& data_;
};

struct Hole {
    Span along, up;
};

// The part of each window inside the wall: where its faces are cut away.
std::vector<Hole> holesIn(const std::vector<Rect>& openings, float halfLength, float halfHeight) {
    std::vector<Hole> holes;
    for (const Rect& r : openings) {
        Hole h{{std::max(r.x, -halfLength), std::min(r.x + r.width, halfLength)},
               {std::max(r.y - halfHeight, -halfHeight), std::min(r.y + r.height - halfHeight, halfHeight)}};
        if (!h.along.empty() && !h.up.empty()) holes.push_back(h);
    }
    return holes;
}

// Both faces of the wall, cut round the holes: the face is split on every edge of a hole and each piece
// outside the holes drawn.
void faces(WallBuilder& b, float halfLength, float halfHeight, float halfThickness,
           const std::vector<Hole>& holes, Color color) {
    std::vector<float> xs{-halfLength, halfLength}, ys{-halfHeight, halfHeight};
    for (const Hole& h : holes) {
        xs.insert(xs.end(), {h.along.lo, h.along.hi});
        ys.insert(ys.end(), {h.up.lo, h.up.hi});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const float cx = (xs[i] + xs[i + 1]) * 0.5f, cy = (ys[j] + ys[j + 1]) * 0.5f;
            const bool cut = std::any_of(holes.begin(), holes.end(), [&](const Hole& h) {
                return cx > h.along.lo && cx < h.along.hi && cy > h.up.lo && cy < h.up.hi;
            });
            if (cut) continue;
            const Vector3 u{xs[i + 1] - xs[i], 0, 0}, v{0, ys[j + 1] - ys[j], 0};
            for (float side : {-1.0f, 1.0f})
                b.quad({xs[i], ys[j], side * halfThickness}, u, v, {0, 0, side}, color);
        }
}

constexpr float kTrim = 0.07f, kProud = 0.03f;

// A window through the hole: its lining, the dark pane halfway through, glazing bars, and on each face a
// frame and a sill.
void window(WallBuilder& b, const Hole& h, float halfThickness, Color trim) {
    const Color pane{0.05f, 0.06f, 0.08f, 1};
    const float w = h.along.hi - h.along.lo, hgt = h.up.hi - h.up.lo, t = halfThickness * 2;
    b.quad({h.along.lo, h.up.lo, -halfThickness}, {0, 0, t}, {0, hgt, 0}, {1, 0, 0}, trim);
    b.quad({h.along.hi, h.up.lo, -halfThickness}, {0, 0, t}, {0, hgt, 0}, {-1, 0, 0}, trim);
    b.quad({h.along.lo, h.up.lo, -halfThickness}, {w, 0, 0}, {0, 0, t}, {0, 1, 0}, trim);
    b.quad({h.along.lo, h.up.hi, -halfThickness}, {w, 0, 0}, {0, 0, t}, {0, -1, 0}, trim);
    b.quad({h.along.lo, h.up.lo, 0}, {w, 0, 0}, {0, hgt, 0}, {0, 0, 1}, pane, false);
    const float mid = (h.along.lo + h.along.hi) * 0.5f, level = (h.up.lo + h.up.hi) * 0.5f, bar = 0.02f;
    b.block({mid - bar, h.up.lo, -bar}, {mid + bar, h.up.hi, bar}, trim);
    b.block({h.along.lo, level - bar, -bar}, {h.along.hi, level + bar, bar}, trim);
    for (float side : {-1.0f, 1.0f}) {
        const float face = side * halfThickness, out = side * (halfThickness + kProud);
        const float zlo = std::min(face, out), zhi = std::max(face, out);
        b.block({h.along.lo - kTrim, h.up.lo, zlo}, {h.along.lo, h.up.hi, zhi}, trim);
        b.block({h.along.hi, h.up.lo, zlo}, {h.along.hi + kTrim, h.up.hi, zhi}, trim);
        b.block({h.along.lo - kTrim, h.up.hi, zlo}, {h.along.hi + kTrim, h.up.hi + kTrim, zhi}, trim);
        const float sillOut = side * (halfThickness + 2 * kProud);
        b.block({h.along.lo - 2 * kTrim, h.up.lo - 0.05f, std::min(face, sillOut)},
                {h.along.hi + 2 * kTrim, h.up.lo, std::max(face, sillOut)}, trim);
    }
}

// A doorway's frame: jambs at its edges and a head at its top, through the wall and a little proud of it.
void doorway(WallBuilder& b, const Rect& r, float halfHeight, float halfThickness, Color trim) {
    const float bottom = r.y - halfHeight, top = r.y + r.height - halfHeight, depth = halfThickness + kProud;
    const float half = kTrim * 0.5f;
    for (float edge : {r.x, r.x + r.width})
        b.block({edge - half, bottom, -depth}, {edge + half, top, depth}, trim);
    b.block({r.x - half, top - half, -depth}, {r.x + r.width + half, top + half, depth}, trim);
}

MeshData wallOf(Vector3 wanted, const std::vector<Rect>& openings) {
    const Vector3 size{std::max(wanted.x, 0.01f), std::max(wanted.y, 0.01f), std::max(wanted.z, 0.01f)};
    const bool alongX = size.x >= size.z;
    const float halfLength = (alongX ? size.x : size.z) * 0.5f, halfHeight = size.y * 0.5f,
                halfThickness = (alongX ? size.z : size.x) * 0.5f;
    const Color wall = Color::white(), trim{1.35f, 1.3f, 1.2f, 1};
    MeshData data;
    WallBuilder b(data);
    // Doorways are real gaps between the boxes beside them; only windows are cut into the wall itself.
    std::vector<Rect> windows, doorways;
    for (const Rect& r : openings)
        if (r.width > 0 && r.height > 0) (r.y <= 1e-3f ? doorways : windows).push_back(r);
    const std::vector<Hole> holes = holesIn(windows, halfLength, halfHeight);
    faces(b, halfLength, halfHeight, halfThickness, holes, wall);
    // The ends, the top and the foot.
    const float l = halfLength * 2, h = halfHeight * 2, t = halfThickness * 2;
    b.quad({-halfLength, -halfHeight, -halfThickness}, {0, 0, t}, {0, h, 0}, {-1, 0, 0}, wall);
    b.quad({halfLength, -halfHeight, -halfThickness}, {0, 0, t}, {0, h, 0}, {1, 0, 0}, wall);
    b.quad({-halfLength, halfHeight, -halfThickness}, {l, 0, 0}, {0, 0, t}, {0, 1, 0}, wall);
    b.quad({-halfLength, -halfHeight, -halfThickness}, {l, 0, 0}, {0, 0, t}, {0, -1, 0}, wall);
    for (const Hole& hole : holes) window(b, hole, halfThickness, trim);
    for (const Rect& r : doorways) doorway(b, r, halfHeight, halfThickness, trim);
    // From wall space into the object's axes, then into the unit box the object's scale stretches back:
    // positions shrink by the size, normals (the inverse transpose) grow by it.
    for (platform::MeshVertex& v : data.vertices) {
        const Vector3 p = alongX ? v.position : Vector3{v.position.z, v.position.y, v.position.x};
        const Vector3 n = alongX ? v.normal : Vector3{v.normal.z, v.normal.y, v.normal.x};
        v.position = {p.x / size.x, p.y / size.y, p.z / size.z};
        v.normal = Vector3{n.x * size.x, n.y * size.y, n.z * size.z}.normalized();
    }
    return data;
}

}  // namespace

MeshData buildWall(const platform::Mesh& mesh) {
    return wallOf(mesh.size, mesh.openings);
}

MeshData buildBlock(const platform::Mesh& mesh) {
    return wallOf(mesh.size, {});
}

}  // namespace skraal::engine
