// Where the shadow maps look: the moon's covers the ground round the viewer and sees higher things
// nearer to it; a spot light's covers its cone out to its range.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShadowViews.h"

namespace {

using namespace platform;
using skraal::engine::moonShadowView;
using skraal::engine::spotShadowView;

Vector3 clip(const Matrix4x4& m, Vector3 p) {
    float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    return Vector3{x, y, z} / w;
}

bool inside(Vector3 c) {
    return std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1;
}

TEST(ShadowViews, TheMoonSeesTheGroundRoundTheViewerAndTallThingsNearerToIt) {
    const Vector3 moon = (Quaternion::euler(35, -40, 0) * Vector3::forward());
    const Vector3 eye{10, 1.6f, -20};
    Matrix4x4 view = moonShadowView(moon, eye, Vector3::forward(), 45, 1024);
    for (Vector3 p :
         {eye, eye + Vector3{30, -1.6f, 30}, eye + Vector3{-30, -1.6f, 0}, eye + Vector3{0, 8, 10}})
        EXPECT_TRUE(inside(clip(view, p))) << p.x << ", " << p.y << ", " << p.z;
    EXPECT_FALSE(inside(clip(view, eye + Vector3{150, 0, 0}))) << "far off is not in the map";
    // A treetop above a root: the top is nearer the moon, so it is what the map holds there.
    Vector3 root{12, 0, -15}, top = root - moon * 6.0f;
    Vector3 a = clip(view, root), b = clip(view, top);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_LT(b.z, a.z);
}

TEST(ShadowViews, TheMoonsMapMovesInWholeTexels) {
    const Vector3 moon = (Quaternion::euler(50, 20, 0) * Vector3::forward());
    const Vector3 ground{3, 0, 4};
    // A step far smaller than a texel (90 m / 1024) leaves the map where it was.
    Vector3 a = clip(moonShadowView(moon, {0, 1.6f, 0}, Vector3::forward(), 45, 1024), ground);
    Vector3 b = clip(moonShadowView(moon, {0.004f, 1.6f, 0}, Vector3::forward(), 45, 1024), ground);
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}

TEST(ShadowViews, ASpotLightsMapCoversItsConeOutToItsRange) {
    const Vector3 at{0, 2, 0};
    const Quaternion down = Quaternion::euler(90, 0, 0);
    Matrix4x4 view = spotShadowView(at, down, 40, 10);
    Vector3 ahead = clip(view, at + Vector3{0, -5, 0});
    EXPECT_TRUE(inside(ahead));
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    // The cone's rim at 20 degrees off the axis is inside; 40 degrees off is not; beyond the range is not.
    float rim = 5.0f * std::tan(20.0f * mathf::kDeg2Rad);
    EXPECT_TRUE(inside(clip(view, at + Vector3{rim, -5, 0})));
    EXPECT_FALSE(inside(clip(view, at + Vector3{5.0f * std::tan(40.0f * mathf::kDeg2Rad), -5, 0})));
    EXPECT_FALSE(inside(clip(view, at + Vector3{0, -12, 0})));
}

}  // namespace
