#include <gtest/gtest.h>

#include "core/ComfortSettings.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMouseLook.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

// A body with a head carrying the smoothed look; settings are made before the first frame.
class SmoothedLookTest : public ::testing::Test {
  protected:
    SmoothedLookTest()
        : body(game.world().createObject("Body").transform()),
          head(game.world().createObject("Head", &body).transform()),
          look(head.gameObject().addComponent<PlayerMouseLook>()) {}

    // One frame with these raw look axes.
    void lookBy(float x, float y) {
        game.context().input().setAxis("Mouse X", x);
        game.context().input().setAxis("Mouse Y", y);
        game.frames(1);
    }
    static float apart(Quaternion a, Quaternion b) { return Quaternion::angle(a, b); }
    static Quaternion pitch(float degrees) { return Quaternion::angleAxis(degrees, Vector3::right()); }
    static Quaternion yaw(float degrees) { return Quaternion::angleAxis(degrees, Vector3::up()); }

    TestContext game;
    platform::Transform& body;
    platform::Transform& head;
    PlayerMouseLook& look;
};

// Each frame the smoothed motion goes a third of the way (smoothing 3) to the raw input × 2 × 3; the
// head pitches against the vertical total, the body yaws by the horizontal one.
TEST_F(SmoothedLookTest, TheMotionEasesTowardTheInputAndAddsUp) {
    const struct {
        float rawX, rawY;
        float totalX, totalY;
    } frames[] = {
        {1, 0.5f, 2, 1},
        {1, 0.5f, 2 + 10 / 3.0f, 1 + 5 / 3.0f},
        {1, 0.5f, 2 + 10 / 3.0f + 38 / 9.0f, 1 + 5 / 3.0f + 19 / 9.0f},
        {0, 0, 2 + 10 / 3.0f + 38 / 9.0f + 76 / 27.0f, 1 + 5 / 3.0f + 19 / 9.0f + 38 / 27.0f},
    };
    int frame = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(++frame);
        lookBy(f.rawX, f.rawY);
        EXPECT_NEAR(look._mouseAbsolute.x, f.totalX, 1e-4f);
        EXPECT_NEAR(look._mouseAbsolute.y, f.totalY, 1e-4f);
        EXPECT_LT(apart(head.localRotation(), pitch(-f.totalY)), 0.01f);
        EXPECT_LT(apart(body.localRotation(), yaw(f.totalX)), 0.01f);
    }
}

// The player's inverted look turns the pitch round and leaves the yaw alone.
TEST_F(SmoothedLookTest, InvertedLookPitchesTheOtherWay) {
    ComfortSettings::write(comfort::InvertLook, 1);
    lookBy(1, 0.5f);
    EXPECT_NEAR(look._mouseAbsolute.x, 2, 1e-4f);
    EXPECT_NEAR(look._mouseAbsolute.y, -1, 1e-4f);
    EXPECT_LT(apart(head.localRotation(), pitch(1)), 0.01f);
}

TEST_F(SmoothedLookTest, YawIsClampedAtOnceAndPitchFromTheNextFrame) {
    look.smoothing = {1, 1};
    look.sensitivity = {1, 1};
    look.clampInDegrees = {90, 180};
    lookBy(100, 120);
    EXPECT_FLOAT_EQ(look._mouseAbsolute.x, 45);
    EXPECT_LT(apart(body.localRotation(), yaw(45)), 0.01f);
    EXPECT_LT(apart(head.localRotation(), pitch(-120)), 0.01f) << "this frame still turns the whole way";
    EXPECT_FLOAT_EQ(look._mouseAbsolute.y, 90);
    lookBy(0, 0);
    EXPECT_LT(apart(head.localRotation(), pitch(-90)), 0.01f);
}

TEST_F(SmoothedLookTest, FullTurnRangesLeaveTheAxesFree) {
    look.smoothing = {1, 1};
    look.sensitivity = {1, 1};
    look.clampInDegrees = {360, 400};
    lookBy(300, 150);
    EXPECT_FLOAT_EQ(look._mouseAbsolute.x, 300);
    EXPECT_FLOAT_EQ(look._mouseAbsolute.y, 150);
}

// The look works around the poses the head and the body had at start.
TEST_F(SmoothedLookTest, TheRestPosesOfHeadAndBodyAreKept) {
    look.smoothing = {1, 1};
    look.sensitivity = {1, 1};
    head.setLocalRotation(Quaternion::euler(10, 0, 0));
    body.setLocalRotation(Quaternion::euler(0, 30, 0));
    lookBy(20, 5);
    EXPECT_NEAR(look.targetDirection.x, 10, 1e-3f);
    EXPECT_NEAR(look.targetCharacterDirection.y, 30, 1e-3f);
    EXPECT_LT(apart(head.localRotation(), Quaternion::euler(5, 0, 0)), 0.01f);
    EXPECT_LT(apart(body.localRotation(), Quaternion::euler(0, 50, 0)), 0.01f);
    lookBy(0, 0);
    EXPECT_LT(apart(body.localRotation(), Quaternion::euler(0, 50, 0)), 0.01f) << "no turn keeps adding up";
}

// With nothing above it the object turns itself, the yaw about the upright axis even while pitched
// (about its own tilted up it would roll the view).
TEST(SmoothedLookAloneTest, AnObjectWithoutParentTakesTheYawItself) {
    TestContext game;
    auto& object = game.world().createObject("Eye").transform();
    auto& look = object.gameObject().addComponent<PlayerMouseLook>();
    look.smoothing = {1, 1};
    look.sensitivity = {1, 1};
    game.context().input().setAxis("Mouse X", 30);
    game.context().input().setAxis("Mouse Y", 20);
    game.frames(1);
    EXPECT_FALSE(look.characterBody);
    EXPECT_LT(Quaternion::angle(object.localRotation(), Quaternion::euler(-20, 30, 0)), 0.01f);
}

}  // namespace
}  // namespace skraal::test
