#include "engine/render/MeshTangents.h"

#include <cmath>
#include <vector>

namespace skraal::engine {

using platform::MeshData;
using platform::Vector3;

namespace {

// A unit direction at right angles to the unit normal n.
Vector3 anyPerpendicular(Vector3 n) {
    const Vector3 other = std::abs(n.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    return Vector3::cross(other, n).normalized();
}

}  // namespace

void computeTangents(MeshData& data) {
    std::vector<Vector3> alongU(data.vertices.size(), Vector3::zero()),
        alongV(data.vertices.size(), Vector3::zero());
    for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) {
        const std::uint32_t i[3] = {data.indices[t], data.indices[t + 1], data.indices[t + 2]};
        const auto &a = data.vertices[i[0]], &b = data.vertices[i[1]], &c = data.vertices[i[2]];
        const Vector3 e1 = b.position - a.position, e2 = c.position - a.position;
        const float du1 = b.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, du2 = c.uv.x - a.uv.x,
                    dv2 = c.uv.y - a.uv.y;
        const float det = du1 * dv2 - du2 * dv1;
        if (std::abs(det) < 1e-12f) continue;
        // Weighted by the triangle's size in space over its size in the texture, like its normal by area.
        const float r = 1.0f / det;
        const Vector3 u = (e1 * dv2 - e2 * dv1) * r, v = (e2 * du1 - e1 * du2) * r;
        for (std::uint32_t k : i) {
            alongU[k] += u;
            alongV[k] += v;
        }
    }
    for (std::size_t k = 0; k < data.vertices.size(); ++k) {
        auto& vertex = data.vertices[k];
        const Vector3 n = vertex.normal.normalized();
        const Vector3 tangent = alongU[k] - n * Vector3::dot(n, alongU[k]);
        const float length = tangent.magnitude();
        // Only a clear direction is taken: a tiny one is mostly rounding, no longer square to the normal.
        const bool clear = std::isfinite(length) && length > 1e-4f * alongU[k].magnitude() && length > 1e-12f;
        vertex.tangent = clear ? tangent / length : anyPerpendicular(n);
        vertex.tangentSign = Vector3::dot(Vector3::cross(n, vertex.tangent), alongV[k]) < 0.0f ? -1.0f : 1.0f;
    }
}

}  // namespace skraal::engine
