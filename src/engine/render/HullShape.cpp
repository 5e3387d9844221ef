// A rowing boat's hull, centred like the box it replaces: planked sides curving from a flat stern
// (-z) to a pointed, raised bow (+z), a keel along the bottom, floorboards, a transom and two thwarts to
// sit on.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

using platform::Color;
using platform::MeshData;
using platform::Vector2;
using platform::Vector3;

MeshData buildHull(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const float hw = mesh.size.x * 0.5f, hh = mesh.size.y * 0.5f, hl = mesh.size.z * 0.5f;
    const int sections = std::clamp(mesh.detail, 4, 64);
    const int across = 9;
    const Color paint{0.36f, 0.3f, 0.24f, 1};
    std::vector<std::vector<Vector2>> outlines;
    std::vector<float> zs;
    for (int k = 0; k <= sections; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(sections);  // 0 stern, 1 bow
        float z = -hl + t * 2.0f * hl;
        // Beam is widest a little aft of the middle and closes to a point at the bow.
        float beam = hw * (t < 0.4f ? 0.8f + 0.2f * std::sin(t / 0.4f * 1.5708f)
                                    : std::cos((t - 0.4f) / 0.6f * 1.5708f));
        beam = std::max(beam, hw * 0.02f);
        // The sheer line rises towards the bow; the keel too, so the bow lifts out of the water.
        float top = hh * (0.8f + 0.2f * t * t), bottom = -hh + hh * 0.6f * std::pow(t, 3.0f);
        std::vector<Vector2> outline;
        for (int i = 0; i < across; ++i) {
            float u =
                static_cast<float>(i) / static_cast<float>(across - 1) * 2.0f - 1.0f;  // port to starboard
            float depth = 1.0f - std::pow(std::abs(u), 2.5f);
            outline.push_back({u * beam, top - (top - bottom) * depth});
        }
        outlines.push_back(outline);
        zs.push_back(z);
    }
    b.loft(outlines, zs, paint);
    // Transom: the flat stern board, a fan over the first section, its boards running across.
    const auto& stern = outlines.front();
    const auto transom = [&](Vector3 p) { return Vector2{p.x / (2 * hw) + 0.5f, p.y / (2 * hh) + 0.5f}; };
    for (std::size_t i = 0; i + 1 < stern.size(); ++i) {
        const Vector3 a{0, stern.front().y, -hl}, p{stern[i].x, stern[i].y, -hl},
            q{stern[i + 1].x, stern[i + 1].y, -hl};
        b.triangle(a, p, q, paint, transom(a), transom(p), transom(q));
    }
    MeshBuilder::smoothNormals(data);
    // Floorboards over the bilge, out to where they meet the planking: the beach the boat lies on never
    // shows through its bottom.
    const float floor = -hh * 0.6f;
    const Color boardsColor{0.3f, 0.25f, 0.2f, 1};
    auto floorHalfWidth = [&](const std::vector<Vector2>& outline) {
        // The outline runs port to starboard through its lowest point in the middle.
        for (std::size_t i = 0; i + 1 < outline.size() / 2 + 1; ++i) {
            const Vector2 from = outline[i], to = outline[i + 1];
            if ((from.y - floor) * (to.y - floor) <= 0 && from.y != to.y)
                return -(from.x + (to.x - from.x) * (floor - from.y) / (to.y - from.y));
        }
        return 0.0f;
    };
    // The boards run from stern to bow: u along the boat like the planking's, v across.
    const auto board = [&](Vector3 p) { return Vector2{p.z + hl, p.x / (2 * hw) + 0.5f}; };
    for (std::size_t k = 0; k + 1 < outlines.size(); ++k) {
        const float w0 = floorHalfWidth(outlines[k]), w1 = floorHalfWidth(outlines[k + 1]);
        const Vector3 a{-w0, floor, zs[k]}, bb{w0, floor, zs[k]}, c{w1, floor, zs[k + 1]},
            d{-w1, floor, zs[k + 1]};
        // Where the boards end towards the bow one side of the strip closes to a point.
        if (w0 > 0) b.triangle(a, bb, c, boardsColor, board(a), board(bb), board(c));
        if (w1 > 0) b.triangle(a, c, d, boardsColor, board(a), board(c), board(d));
    }
    // Keel and thwarts keep their hard edges.
    const Color wood{0.45f, 0.36f, 0.26f, 1};
    b.place({0, -hh * 0.95f, -hl * 0.1f});
    b.box({hw * 0.04f, hh * 0.08f, hl * 0.85f}, wood);
    // Two narrow thwarts, a third of the way in from either end: the row of fittings down the middle
    // of the boat sits on the floorboards between them.
    for (float z : {-0.343f, 0.343f}) {
        b.place({0, hh * 0.35f, hl * z});
        b.box({hw * 0.78f, hh * 0.05f, hl * 0.03f}, wood);
    }
    return data;
}

}  // namespace skraal::engine
