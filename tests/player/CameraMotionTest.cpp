/*
 * Tests the parts that move the view or the held item: mouse look, head bob with its jump tilts,
 * weapon sway, camera shake and the kickback spring. Each test puts a component on a bare object
 * in a small world, sets input or fields, advances a fixed number of frames and compares the
 * resulting transform. The head bob fixtures build on one another: the first isolates the return
 * to rest, the second adds jump tilts with round durations. Many checks rely on frames of 0.05 s,
 * where a rate of 2 completes a move in ten frames and a rate of 4 in five.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "player/HeadBobController.h"
#include "player/Noct_CameraShake.h"
#include "player/Noct_MouseLook.h"
#include "player/Noct_StabilizeKickback.h"
#include "player/SwayWeapon.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Vector3;

float angleBetween(Quaternion a, Quaternion b) {
    return Quaternion::angle(a, b);
}

// A main camera at the origin and whatever is added beside it.
class CameraMotionTest : public ::testing::Test {
  protected:
    CameraMotionTest() : camera(game.world().createObject("Camera").addComponent<platform::Camera>()) {
        camera.gameObject().setTag("MainCamera");
    }
    platform::Input& input() { return game.context().input(); }
    platform::GameObject& object(const char* name) { return game.world().createObject(name); }

    // Must stay declared before camera: members are initialised in declaration order, and camera
    // refers to an object made in this world.
    TestContext game;
    platform::Camera& camera;
};

// 370 becomes 370 - 360 = 10, while 100 is less than a turn and is simply cut to 60. The last case
// needs its wide range: within ±60, taking one turn or two off 800 would both end at 60.
TEST(ClampAngleTest, OneTurnIsTakenOffBeforeClamping) {
    const struct {
        float angle, min, max, clamped;
    } cases[] = {
        {370, -60, 60, 10},   {-370, -60, 60, -10}, {100, -60, 60, 60},
        {-100, -60, 60, -60}, {30, -60, 60, 30},    {800, -720, 720, 440},  // only one turn comes off
    };
    for (const auto& c : cases)
        EXPECT_EQ(Noct_MouseLook::ClampAngle(c.angle, c.min, c.max), c.clamped) << c.angle;
}

// A single axis turns half as fast as the combined mode at the same field of view (1.5 against 3
// degrees), and halving the field of view to 30 halves it again to 0.75.
TEST_F(CameraMotionTest, LookSpeedDependsOnTheAxesAndTheFieldOfView) {
    const struct {
        RotationAxes axes;
        float fov;
        float rotationX, rotationY;
        Vector3 turnAxis;  // the axis the object turns about
    } cases[] = {
        // "Mouse X" 0.1 and "Mouse Y" 0.05 with sensitivity 15: 0.1 × 15 / 30 × 60 = 3 degrees.
        {RotationAxes::MouseXAndY, 60, 3, 1.5f, {}},
        {RotationAxes::MouseX, 60, 1.5f, 0, Vector3::up()},
        {RotationAxes::MouseY, 60, 0, 0.75f, Vector3::left()},
        {RotationAxes::MouseX, 30, 0.75f, 0, Vector3::up()},
    };
    input().setAxis("Mouse X", 0.1f);
    input().setAxis("Mouse Y", 0.05f);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axes));
        camera.fieldOfView = c.fov;
        auto& look = object("Look").addComponent<Noct_MouseLook>();
        look.axes = c.axes;
        game.frames(1);
        EXPECT_NEAR(look.rotationX, c.rotationX, 1e-4f);
        EXPECT_NEAR(look.rotationY, c.rotationY, 1e-4f);
        // In the combined mode the yaw stands on the left, so the pitch is about the axis already
        // turned by it; swapping the factors would roll the view. In the single modes one of the
        // two angles is 0, so their sum is the angle that was turned.
        const Quaternion expected = c.axes == RotationAxes::MouseXAndY
                                        ? Quaternion::angleAxis(c.rotationX, Vector3::up()) *
                                              Quaternion::angleAxis(c.rotationY, Vector3::left())
                                        : Quaternion::angleAxis(c.rotationX + c.rotationY, c.turnAxis);
        EXPECT_LT(angleBetween(look.transform().localRotation(), expected), 0.01f);
        // The next case gets a new component whose angles start from zero instead of adding to
        // these.
        game.world().destroy(look.gameObject());
    }
}

TEST_F(CameraMotionTest, OffsetsAreAddedOnceAndTheRangeHolds) {
    auto& look = object("Look").addComponent<Noct_MouseLook>();
    look.axes = RotationAxes::MouseX;
    game.frames(1);
    look.offsetX = 5;
    // The second frame shows that the offset is used up: added again, it would give 10 instead of
    // 5.
    game.frames(2);
    EXPECT_FLOAT_EQ(look.rotationX, 5);
    EXPECT_EQ(look.offsetX, 0);
    // By the table of the look speed test, 10 on the axis would turn 150 degrees at a field of
    // view of 60, so the 60 below is the upper limit at work.
    input().setAxis("Mouse X", 10);
    game.frames(1);
    EXPECT_FLOAT_EQ(look.rotationX, 60);
}

// A head bob on a pivot whose walk bob is held still (no smoothing), so only the reset moves it.
class HeadBobTest : public CameraMotionTest {
  protected:
    HeadBobTest()
        : rig(object("Rig")),
          pivot(game.world().createObject("Pivot", &rig.transform()).transform()),
          bob(rig.addComponent<HeadBobController>()) {
        bob.t_Target = &pivot;
        bob.f_ResetSpeed = 2;
        bob._WalkBobStyle = WalkBobStyle::OnlyPosition;
        bob._RunBobStyle = RunBobStyle::OnlyPosition;
    }
    // Moves both position and rotation, so a test can tell from what comes back which of the two
    // the reset covers.
    void displace() {
        pivot.setLocalPosition({0, 1, 0});
        pivot.setLocalRotation(Quaternion::euler(20, 0, 0));
    }
    // The reset handles seen over these frames.
    std::set<std::uint64_t> resetsOver(int frames) {
        // Equal handles collapse in the set, so a size of 1 over many frames means the reset was
        // not started again on a later frame.
        std::set<std::uint64_t> ids;
        for (int i = 0; i < frames; ++i) {
            game.frames(1, 0.05f);
            ids.insert(bob.co_Reset.id);
        }
        return ids;
    }

    platform::GameObject& rig;
    platform::Transform& pivot;
    HeadBobController& bob;
};

// Five frames of 0.05 s at rate 2 cover half the way, from 1 to 0.5. One frame is worth 0.1, so
// the tolerance of 0.06 also catches a reset that is a frame early or late.
TEST_F(HeadBobTest, EachStopStartsOneReturnToRestAndWalkingCancelsIt) {
    game.frames(1);
    bob._PlayerState = PlayerState::Walking;
    game.frames(1);
    displace();
    bob._PlayerState = PlayerState::Idle;
    EXPECT_EQ(resetsOver(5).size(), 1u);
    EXPECT_NEAR(pivot.localPosition().y, 0.5f, 0.06f) << "halfway after a quarter second at rate 2";

    bob._PlayerState = PlayerState::Walking;
    // Had the reset gone on, these five frames would have finished it and left the height at 0.
    game.frames(5, 0.05f);
    const float heldAt = pivot.localPosition().y;
    EXPECT_GT(heldAt, 0.3f) << "walking stopped the reset";
    EXPECT_FALSE(bob.b_StateChanged);

    bob._PlayerState = PlayerState::Idle;
    // Twenty frames last a second, twice what a reset at rate 2 needs, so a finished reset that
    // started over would show up as a second handle.
    const auto again = resetsOver(20);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(pivot.localPosition(), Vector3{});
    EXPECT_LT(angleBetween(pivot.localRotation(), Quaternion::euler(20, 0, 0)), 0.01f)
        << "no style bobs the rotation, so the reset leaves it";
}

TEST_F(HeadBobTest, MixedStylesMakeTheResetRestoreBothPositionAndRotation) {
    // The two flags come from different styles: rotation from walking, position from running. The
    // reset has to restore both although the player only walks here.
    bob._WalkBobStyle = WalkBobStyle::OnlyRotation;
    bob._RunBobStyle = RunBobStyle::OnlyPosition;
    game.frames(1);
    EXPECT_TRUE(bob.b_PositionAffected);
    EXPECT_TRUE(bob.b_RotationAffected);
    bob._PlayerState = PlayerState::Walking;
    game.frames(1);
    displace();
    bob._PlayerState = PlayerState::Idle;
    game.frames(20, 0.05f);
    EXPECT_EQ(pivot.localPosition(), Vector3{});
    EXPECT_LT(angleBetween(pivot.localRotation(), Quaternion::identity()), 0.01f);
}

// The jump tilts: 3 degrees taken off at take-off in a quarter second; at landing 4 degrees past rest
// in a quarter second, then back to rest in half a second.
class JumpTiltTest : public HeadBobTest {
  protected:
    JumpTiltTest() {
        bob.v3_JUMPSTART_MaximumIncrease = {3, 0, 0};
        bob.f_JUMPSTART_InterpolationSpeed = 4;
        bob.v3_JUMPEND_MaximumDecrease = {4, 0, 0};
        bob.f_JUMPEND_InterpolationSpeed = 4;
        bob.f_JUMPEND_ResetSpeed = 2;
        game.frames(20, 0.05f);  // the first return to rest is over (its end would end a jump pause)
    }
    // Euler angles may come back as 357 for a tilt of -3; the difference from 0 gives the signed
    // value the tests compare.
    float pitch() { return platform::mathf::deltaAngle(0, pivot.localEulerAngles().x); }
    // Finds a peak that may last a single frame. At speed 4 a tilt takes exactly five frames of
    // 0.05 s, so one sample falls on its end; other frame lengths or speeds could step over it.
    static bool passesThrough(const std::vector<float>& pitches, float degrees) {
        return std::any_of(pitches.begin(), pitches.end(),
                           [degrees](float p) { return std::fabs(p - degrees) < 0.01f; });
    }
    // Frames of 0.05 s; the pitch after each.
    std::vector<float> pitchesOver(int frames) {
        std::vector<float> pitches;
        for (int i = 0; i < frames; ++i) {
            game.frames(1, 0.05f);
            pitches.push_back(pitch());
        }
        return pitches;
    }
};

TEST_F(JumpTiltTest, TakeOffTiltsFromThePoseNowAndHoldsTheBobUntilTheLandingTiltEnds) {
    bob.f_WALK_POS_Smooth = 10;
    bob.v3_WALK_POS_Amounts = {0, 0.5f, 0};
    bob.v3_WALK_POS_Speeds = {0, 3, 0};
    bob._PlayerState = PlayerState::Walking;
    game.frames(3, 0.05f);
    // A pose away from rest separates the two tilts: take-off counts from here, 10 - 3 = 7, while
    // landing counts from rest and peaks at 4, not at 7 + 4.
    pivot.setLocalRotation(Quaternion::euler(10, 0, 0));

    bob.JumpStarted();
    EXPECT_TRUE(bob.b_JumpCheck);
    const Vector3 heldAt = pivot.localPosition();
    game.frames(8, 0.05f);
    EXPECT_NEAR(pitch(), 7, 0.01f);
    EXPECT_EQ(pivot.localPosition(), heldAt) << "no bob while a jump tilt runs";
    EXPECT_TRUE(bob.b_JumpCheck) << "only the landing (or a reset) ends the pause";

    bob.JumpEnded();
    // The landing tilt needs 0.25 s out and 0.5 s back, so one second covers it with room to
    // spare.
    const auto pitches = pitchesOver(20);
    EXPECT_TRUE(passesThrough(pitches, 4)) << "4 past the rest pose";
    EXPECT_NEAR(pitches.back(), 0, 0.01f);
    EXPECT_FALSE(bob.b_JumpCheck);
    game.frames(2, 0.05f);
    EXPECT_NE(pivot.localPosition(), heldAt) << "the bob goes on";
}

// A slow take-off tilt outlasts the landing: left running, it would pull the pivot off its rest.
TEST_F(JumpTiltTest, ALandingStopsTheTakeOffTilt) {
    // Take-off now needs a full second, but the landing is over after 0.25 + 0.25 s. The 30 frames
    // run past both, so a tilt still running would spoil the final pitch.
    bob.f_JUMPSTART_InterpolationSpeed = 1;
    bob.f_JUMPEND_ResetSpeed = 4;
    bob.JumpStarted();
    game.frames(1, 0.05f);
    const float start = pitch();
    EXPECT_LT(start, 0);
    bob.JumpEnded();
    const auto pitches = pitchesOver(30);
    EXPECT_TRUE(passesThrough(pitches, 4));
    EXPECT_NEAR(pitches.back(), 0, 0.01f);
    EXPECT_FALSE(bob.b_JumpCheck);
}

TEST_F(JumpTiltTest, ATakeOffStopsTheLandingTiltAndKeepsTheBobHeld) {
    bob.JumpEnded();
    game.frames(2, 0.05f);
    const float from = pitch();
    EXPECT_GT(from, 0);
    bob.JumpStarted();
    // One second is longer than the whole landing tilt of 0.75 s; had it survived, it would have
    // cleared b_JumpCheck and pulled the pitch back to 0.
    game.frames(20, 0.05f);
    EXPECT_NEAR(pitch(), from - 3, 0.01f);
    EXPECT_TRUE(bob.b_JumpCheck) << "the stopped landing never ends the pause";
}

TEST_F(JumpTiltTest, AReturnToRestAlsoEndsTheJumpPause) {
    // The player has to walk first, since it is the change to Idle that starts the return to rest.
    // With no JumpEnded() call, that return is what ends the pause.
    bob._PlayerState = PlayerState::Walking;
    game.frames(1, 0.05f);
    bob.JumpStarted();
    bob._PlayerState = PlayerState::Idle;
    game.frames(15, 0.05f);
    EXPECT_FALSE(bob.b_JumpCheck);
}

TEST_F(CameraMotionTest, AFastLookNeverSwaysTheWeaponBeyondItsBounds) {
    auto& holder = object("WeaponHolder");
    holder.transform().setLocalPosition({0.2f, -0.2f, 0.4f});
    auto& sway = holder.addComponent<SwayWeapon>();
    game.frames(1);
    input().setAxis("Mouse X", 50);
    input().setAxis("Mouse Y", -50);
    // Checked on every frame, because a sway that overshoots and then settles would pass a check
    // of the end position alone.
    for (int i = 0; i < 120; ++i) {
        game.frames(1);
        const Vector3 offset = holder.transform().localPosition() - sway.def;
        ASSERT_LE(std::abs(offset.x), sway.maxAmount + 1e-6f) << i;
        ASSERT_LE(std::abs(offset.y), sway.maxAmount + 1e-6f) << i;
    }
    const Vector3 settled = holder.transform().localPosition() - sway.def;
    EXPECT_NEAR(settled.x, -sway.maxAmount, 1e-4f) << "against the look";
    EXPECT_NEAR(settled.y, sway.maxAmount, 1e-4f);
    EXPECT_NEAR(settled.z, 0, 1e-6f);
}

TEST_F(CameraMotionTest, AShakeAnswersItsMessageDiesAwayAndPutsTheCameraBack) {
    auto& shaker = object("Shaker").addComponent<Noct_CameraShake>();
    // Starts at rest, so the movement measured later comes from the message.
    shaker.shake = 0;
    shaker.originalPosition = {0, 1.7f, 0};
    game.frames(1);
    shaker.gameObject().sendMessage("Shake", 2.0f);
    EXPECT_EQ(shaker.shake, 2.0f);
    EXPECT_EQ(shaker.shakeStrength, 2.0f);
    game.frames(1, 0.1f);
    // The shaker sits on its own object; what moves is the main camera, by no more than the
    // strength of 2.
    const float away = Vector3::distance(camera.transform().localPosition(), shaker.originalPosition);
    EXPECT_GT(away, 0);
    EXPECT_LE(away, 2.0f);
    EXPECT_NEAR(shaker.shake, 1.8f, 1e-5f);
    // The first 0.1 s took 0.2 off the shake, so nine more frames use up the 1.8 left and the
    // tenth absorbs rounding. The exact comparisons need the end to be set, not just approached.
    game.frames(10, 0.1f);
    EXPECT_EQ(shaker.shake, 0);
    EXPECT_EQ(camera.transform().localPosition(), shaker.originalPosition);
}

TEST_F(CameraMotionTest, TheKickbackSpringTurnsThePivotHome) {
    auto& pivot = object("ItemPivot").transform();
    auto& spring = object("Spring").addComponent<Noct_StabilizeKickback>();
    spring.myTransform = &pivot;
    pivot.setLocalRotation(Quaternion::euler(-30, 0, 0));
    // One frame of 0.1 s takes a fifth of the angle: 30 × 0.8 = 24. At that pace the next 60
    // frames leave far less than the 0.01 degrees allowed.
    game.frames(1, 0.1f);
    EXPECT_NEAR(angleBetween(pivot.localRotation(), Quaternion::identity()), 24, 0.05f);
    game.frames(60, 0.1f);
    EXPECT_LT(angleBetween(pivot.localRotation(), Quaternion::identity()), 0.01f);
}

}  // namespace
}  // namespace skraal::test
