/*
 * Builds the matrices that take world points into a shadow map's clip space, for a directional
 * light and for a cone. Both invert the light's pose into a view looking along +z, then put a
 * projection on its left that maps near depth to -1 and far depth to 1. Neither keeps state
 * between calls.
 */
#include "engine/render/ShadowViews.h"

#include <algorithm>
#include <cmath>

namespace skraal::engine {

using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;

namespace {

// How far behind the shadowed square the moon's view starts, so tall things upwind still cast.
constexpr float kMoonBackOff = 120.0f;

}  // namespace

Matrix4x4 moonShadowView(Vector3 lightForward, Vector3 eye, Vector3 viewForward, float radius, int mapSize) {
    Vector3 d = lightForward.magnitude() > 1e-6f ? lightForward.normalized() : Vector3::down();
    Vector3 flat{viewForward.x, 0, viewForward.z};
    Vector3 centre = eye + (flat.magnitude() > 1e-6f ? flat.normalized() : Vector3::zero()) * (radius * 0.5f);
    // A near-vertical light is almost parallel to the usual up, which would leave the roll
    // undefined, so forward takes its place.
    Quaternion rotation =
        Quaternion::lookRotation(d, std::abs(d.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // Snap the centre to the texel grid in the light's own axes.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    Vector3 local = Quaternion::inverse(rotation) * centre;
    // A radius of 50 on a map of 1000 gives texels of 0.1, so 3.14 becomes 3.1; z only shifts
    // depth and stays unsnapped.
    local.x = std::round(local.x / texel) * texel;
    local.y = std::round(local.y / texel) * texel;
    centre = rotation * local;
    Matrix4x4 view = Matrix4x4::trs(centre - d * kMoonBackOff, rotation, Vector3::one()).inverse();
    Matrix4x4 projection;
    const float n = 0.5f, f = kMoonBackOff + radius * 2.0f;
    projection.at(0, 0) = 1.0f / radius;
    projection.at(1, 1) = 1.0f / radius;
    projection.at(2, 2) = 2.0f / (f - n);
    projection.at(2, 3) = -(f + n) / (f - n);
    return projection * view;
}

Matrix4x4 spotShadowView(Vector3 position, Quaternion rotation, float spotAngle, float range) {
    Matrix4x4 view = Matrix4x4::trs(position, rotation, Vector3::one()).inverse();
    // Far is at least twice near, so f - n below cannot reach zero.
    const float n = 0.1f, f = std::max(range, n * 2.0f);
    // A 60 degree spot gives 35 here; the cap at 85 keeps the tangent finite.
    const float halfAngle = std::clamp(spotAngle * 0.5f + 5.0f, 5.0f, 85.0f) * platform::mathf::kDeg2Rad;
    const float t = std::tan(halfAngle);
    Matrix4x4 projection;
    projection.at(0, 0) = 1.0f / t;
    projection.at(1, 1) = 1.0f / t;
    projection.at(2, 2) = (f + n) / (f - n);
    projection.at(2, 3) = -2.0f * f * n / (f - n);
    projection.at(3, 2) = 1.0f;
    projection.at(3, 3) = 0.0f;
    return projection * view;
}

}  // namespace skraal::engine
