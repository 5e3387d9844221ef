// The examined item turns with the look input: the pitch stops at a full turn either way, the yaw grows
// without bound, and both carry over to the next examination.
#include <gtest/gtest.h>

#include "inventory/Noct_ExamineRotation.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class ExamineRotationTest : public ::testing::Test {
  protected:
    ExamineRotationTest() {
        // With both speeds at 10, a look of 1 turns the item 10 degrees in a frame. The expected
        // angles below count frames only, without the frame time.
        rotation = &game.world().createObject("Player").addComponent<Noct_ExamineRotation>();
        rotation->speedx = 10;
        rotation->speedy = 10;
        item = &game.world().createObject("Jar").transform();
        rotation->target = item;
    }
    // Holds the look for the given number of frames, then sets both axes back to zero so that
    // later frames do not go on turning the item.
    void look(float x, float y, int frames) {
        game.context().input().setAxis("Mouse X", x);
        game.context().input().setAxis("Mouse Y", y);
        game.frames(frames);
        game.context().input().setAxis("Mouse X", 0);
        game.context().input().setAxis("Mouse Y", 0);
    }

    TestContext game;
    Noct_ExamineRotation* rotation = nullptr;
    platform::Transform* item = nullptr;
};

TEST_F(ExamineRotationTest, TheItemTurnsWithTheLook) {
    // Yaw is 1 * 10 * 3 = 30 and pitch 2 * 10 * 3 = 60. The yaw goes into the rotation with its
    // sign turned, hence -30 below.
    look(1, 2, 3);
    EXPECT_EQ(rotation->rootx, 30);
    EXPECT_EQ(rotation->rooty, 60);
    const platform::Quaternion expected = platform::Quaternion::euler({60, -30, 0});
    EXPECT_NEAR(platform::Quaternion::angle(item->rotation(), expected), 0, 0.01f);
}

TEST_F(ExamineRotationTest, ThePitchStopsAtAFullTurnAndTheYawDoesNot) {
    // 4 * 10 * 20 gives 800 on both axes; the yaw keeps it and the pitch stops at 360.
    look(4, 4, 20);
    EXPECT_EQ(rotation->rooty, 360);
    EXPECT_EQ(rotation->rootx, 800);
    // 40 frames take 1600 away: the yaw goes from 800 to -800, and the pitch from 360 to its other
    // stop at -360.
    look(-4, -4, 40);
    EXPECT_EQ(rotation->rooty, -360);
    EXPECT_EQ(rotation->rootx, -800);
}

TEST_F(ExamineRotationTest, TheAnglesCarryOverToTheNextExamination) {
    look(1, 1, 5);
    // The target is changed while the component is off, as between two examinations. The angles of
    // 5 * 10 = 50 must survive that.
    rotation->setEnabled(false);
    platform::Transform& next = game.world().createObject("Box").transform();
    rotation->target = &next;
    rotation->setEnabled(true);
    // A frame without look input, so the pose the new item takes comes from the kept angles alone.
    look(0, 0, 1);
    EXPECT_NEAR(platform::Quaternion::angle(next.rotation(), platform::Quaternion::euler({50, -50, 0})), 0,
                0.01f);
}

}  // namespace
}  // namespace skraal::test
