// Physics steps of 0.02 s of scaled time, accumulated from the frame time.
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/World.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

struct StepCase {
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedSteps;
};
// Names the case in test listings.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << ", frame " << c.frameSeconds << " s, " << c.frames << " frames";
}

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const StepCase& c = GetParam();
    TestContext game;
    game.context().time().setTimeScale(c.timeScale);
    int steps = 0;
    float stepDelta = 0;
    game.world().addFrameHook(platform::FrameSlot::PhysicsStep, [&](float dt) {
        ++steps;
        stepDelta = game.context().time().deltaTime();
        EXPECT_EQ(dt, platform::Time::kFixedStep);
    });
    game.frames(c.frames, c.frameSeconds);
    EXPECT_EQ(steps, c.expectedSteps);
    if (steps > 0) {
        EXPECT_EQ(stepDelta, platform::Time::kFixedStep);
    }
}

// One second of 60 Hz frames is 50 steps; half the time scale, half the steps; a stalled second-long frame
// is cut to a third of a second.
INSTANTIATE_TEST_SUITE_P(Runtime, FixedSteps,
                         ::testing::Values(StepCase{1.0f, 1.0f / 60, 60, 50},
                                           StepCase{0.5f, 1.0f / 60, 60, 25},
                                           StepCase{0.0f, 1.0f / 60, 60, 0}, StepCase{1.0f, 0.02f, 10, 10},
                                           StepCase{1.0f, 1.0f, 1, 16}, StepCase{2.0f, 1.0f / 60, 60, 100}),
                         PrintedCaseName{});

TEST(FrameTime, ScaledAndRealClocks) {
    TestContext game;
    platform::Time& time = game.context().time();
    time.setTimeScale(0.5f);
    game.frames(10, 0.1f);
    EXPECT_NEAR(time.time(), 0.5f, 1e-5f);
    EXPECT_NEAR(time.unscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(time.deltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(time.frameCount(), 10);
    time.setTimeScale(-1);
    EXPECT_EQ(time.timeScale(), 0.0f);
}

}  // namespace
}  // namespace skraal::test
