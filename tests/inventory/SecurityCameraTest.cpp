// The security camera sweeps with real time: the same pose at the same moment and the same width at
// 30, 60 and 144 frames per second.
#include <gtest/gtest.h>

#include <algorithm>

#include "inventory/Noct_SecurityCamera.h"
#include "platform/World.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

constexpr float kRotationAmount = 0.2f;
// The width the level's rotationAmount gives at 60 frames per second: the yaw rate is
// 60 × rotationAmount × sin(t) degrees per second, so it sweeps 2 × 60 × rotationAmount degrees.
constexpr float kSweepWidth = 2 * 60 * kRotationAmount;

struct Sweep {
    float yawAtHalfPeriod = 0;
    float widest = 0;
};

Sweep sweepAt(int framesPerSecond) {
    TestContext game;
    platform::GameObject& camera = game.world().createObject("SecurityCamera");
    camera.transform().setEulerAngles({20, 30, 0});
    camera.addComponent<Noct_SecurityCamera>().rotationAmount = kRotationAmount;
    const float dt = 1.0f / static_cast<float>(framesPerSecond);
    game.frames(1, dt);
    const float start = camera.transform().eulerAngles().y;
    float low = start, high = start;
    Sweep sweep;
    // Two full sweeps (4π seconds), with the pose taken after π seconds of each rate's frames.
    const int frames = static_cast<int>(4 * platform::mathf::kPi * static_cast<float>(framesPerSecond));
    const int halfPeriod = static_cast<int>(platform::mathf::kPi * static_cast<float>(framesPerSecond));
    for (int i = 1; i <= frames; ++i) {
        game.frames(1, dt);
        const float yaw = start + platform::mathf::deltaAngle(start, camera.transform().eulerAngles().y);
        low = std::min(low, yaw);
        high = std::max(high, yaw);
        if (i == halfPeriod) sweep.yawAtHalfPeriod = yaw;
        EXPECT_NEAR(camera.transform().eulerAngles().x, 20, 1e-2f) << "the pitch stays";
    }
    sweep.widest = high - low;
    return sweep;
}

class SecurityCameraSweepTest : public ::testing::TestWithParam<int> {};

TEST_P(SecurityCameraSweepTest, TheSweepIsTheSameAtEveryFrameRate) {
    const Sweep sweep = sweepAt(GetParam());
    EXPECT_NEAR(sweep.widest, kSweepWidth, 0.05f);
    const Sweep reference = sweepAt(60);
    // After the same π seconds the camera points the same way (within one frame's turn at the slowest).
    EXPECT_NEAR(sweep.yawAtHalfPeriod, reference.yawAtHalfPeriod, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SecurityCameraSweepTest, ::testing::Values(30, 60, 144),
                         PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
