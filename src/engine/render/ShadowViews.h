#pragma once
// Where the shadow maps look from: world-to-clip matrices of the moon over the ground round the viewer,
// and of a spot light down its cone. Plain maths, so tests can check what falls inside a map.
#include "platform/Math.h"

namespace skraal::engine {

// An orthographic view along the light's direction over a square of `radius` round a point ahead of the
// eye, its centre moved in whole texels of the map so the shadows' edges do not crawl as the eye moves.
platform::Matrix4x4 moonShadowView(platform::Vector3 lightForward, platform::Vector3 eye,
                                   platform::Vector3 viewForward, float radius, int mapSize);
// A perspective view from the light through its cone (a little wider, so the rim is covered) out to
// its range.
platform::Matrix4x4 spotShadowView(platform::Vector3 position, platform::Quaternion rotation, float spotAngle,
                                   float range);

}  // namespace skraal::engine
