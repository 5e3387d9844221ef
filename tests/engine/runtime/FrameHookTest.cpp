// A service's frame hook that throws is reported and the frame goes on, as a failing behaviour is.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::FrameSlot;

// Checks that frame hooks cannot break the frame they run in, whether they throw or add more
// hooks. The parameterised test puts a throwing hook in one slot per case and counts the hooks
// that still run after it, then reads the log. The last test grows a slot's list while that slot
// is running.
struct HookCase {
    FrameSlot slot;
    std::string name;
};

void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingFrameHooks : public ::testing::TestWithParam<HookCase> {};

TEST_P(FailingFrameHooks, AreLoggedAndTheFrameGoesOn) {
    const HookCase& c = GetParam();
    TestContext game;
    int sameSlotAfter = 0;
    int presented = 0;
    // The throwing hook goes in before the counter of the same slot, so the counter shows that the
    // rest of the slot still runs.
    game.world().addFrameHook(c.slot, [](float) { throw std::runtime_error("lost the bodies"); });
    game.world().addFrameHook(c.slot, [&](float) { ++sameSlotAfter; });
    game.world().addFrameHook(FrameSlot::Present, [&](float) { ++presented; });
    // One physics step per frame.
    game.frames(2, platform::Time::kFixedStep);
    EXPECT_EQ(sameSlotAfter, 2);
    EXPECT_EQ(presented, 2);
    const std::string line = c.name + " frame hook failed: lost the bodies";
    // One line per frame and nothing else: two frames, two equal lines.
    EXPECT_EQ(game.log().lines(), (std::vector<std::string>{line, line}));
}

// Each name must match the slot's name in the log line, and it also serves as the test name.
INSTANTIATE_TEST_SUITE_P(Runtime, FailingFrameHooks,
                         ::testing::Values(HookCase{FrameSlot::PhysicsStep, "PhysicsStep"},
                                           HookCase{FrameSlot::AfterUpdate, "AfterUpdate"},
                                           HookCase{FrameSlot::Animation, "Animation"},
                                           HookCase{FrameSlot::AfterLateUpdate, "AfterLateUpdate"},
                                           HookCase{FrameSlot::Render, "Render"},
                                           HookCase{FrameSlot::Present, "Present"}),
                         [](const auto& param) { return param.param.name; });

// A service that starts more per-frame work from inside its hook (many hooks, so the list must grow).
TEST(FrameHooks, AddedWhileTheirSlotRunsStartOnItsNextRun) {
    TestContext game;
    std::vector<int> ranAtFrame;
    bool added = false;
    game.world().addFrameHook(FrameSlot::AfterUpdate, [&](float) {
        // Without this guard the second frame would add another hundred hooks.
        if (added) return;
        added = true;
        for (int i = 0; i < 100; ++i)
            game.world().addFrameHook(FrameSlot::AfterUpdate, [&](float) {
                ranAtFrame.push_back(game.context().time().frameCount());
            });
    });
    game.frames(1);
    EXPECT_TRUE(ranAtFrame.empty());
    game.frames(1);
    // All hundred run once, in the second frame, where the frame count still reads 1.
    EXPECT_EQ(ranAtFrame, std::vector<int>(100, 1));
}

}  // namespace
}  // namespace skraal::test
