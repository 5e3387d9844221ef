#include "platform/Math.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

float signedAngle(float degrees) {
    return platform::mathf::deltaAngle(0, degrees);
}

class LandingTest : public PlayerRig {
  protected:
    // The player dropped from a small height onto the floor, stopped on its first grounded frame. Unless
    // asked for, the head bob gets no target, so that only the controller moves the camera.
    FirstPersonController& landFrom(float height, bool headBobMoves = false) {
        floor();
        FirstPersonController& player = spawnPlayer({0, height, 0});
        bob = player.hbScript.get();
        if (bob && !headBobMoves) bob->t_Target = nullptr;
        EXPECT_NE(bob, nullptr);
        EXPECT_TRUE(framesUntil([&] { return player.m_CharacterController->isGrounded(); }));
        return player;
    }
    HeadBobController* bob = nullptr;
};

// Even a small step down tilts the camera 7 degrees and the held items 3, and the head bob, off in
// the air, comes back once the 0.15 s dip is over.
TEST_F(LandingTest, ADipTiltsBothPivotsAndTheHeadBobComesBack) {
    FirstPersonController& player = landFrom(0.3f);
    EXPECT_FALSE(bob->enabled()) << "the head bob rests while airborne";
    game.frames(7);
    EXPECT_FALSE(bob->enabled()) << "the dip is still running";
    game.frames(5);
    EXPECT_TRUE(bob->enabled());
    const Vector3 camera = player.fallEffect->localEulerAngles();
    const Vector3 items = player.fallEffectItem->localEulerAngles();
    EXPECT_NEAR(signedAngle(camera.x), 7, 1e-3);
    EXPECT_NEAR(signedAngle(items.x), 3, 1e-3);
    EXPECT_LE(std::fabs(signedAngle(camera.y)), 1.0f + 1e-3f);
    EXPECT_LE(std::fabs(signedAngle(items.y)), 0.5f + 1e-3f);
    EXPECT_FLOAT_EQ(health(player).Health, 100);
}

// The landing bob lowers a still camera and brings it back to where it started.
TEST_F(LandingTest, TheBobLowersTheCameraAndReturnsIt) {
    FirstPersonController& player = landFrom(0.3f);
    platform::Transform& camera = player.m_Camera->transform();
    const float rest = player.m_OriginalCameraPosition.y;
    float lowest = rest;
    for (int i = 0; i < 40; ++i) {
        game.frames(1);
        lowest = std::min(lowest, camera.localPosition().y);
    }
    EXPECT_NEAR(lowest, rest - player.m_JumpBob.bobAmount, 0.02f);
    EXPECT_FLOAT_EQ(camera.localPosition().y, rest);
}

// In the player rig the camera is also the head bob's target, whose return to rest undoes the dip
// and the bob, so landings do not add up.
TEST_F(LandingTest, TheRigBringsTheCameraBackToRest) {
    FirstPersonController& player = landFrom(0.3f, true);
    platform::Transform& camera = player.m_Camera->transform();
    game.frames(10);
    EXPECT_GT(signedAngle(camera.localEulerAngles().x), 1);
    game.frames(60);
    EXPECT_NEAR(signedAngle(camera.localEulerAngles().x), 0, 1e-3);
    EXPECT_NEAR(camera.localPosition().y, 0, 1e-4);
}

TEST(LandingBobTest, RisesAndFallsOverTwiceItsDuration) {
    LandingBob bob;
    bob.bobDuration = 0.1f;
    bob.bobAmount = 0.2f;
    bob.start();
    const float expected[] = {0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.16f, 0.12f, 0.08f, 0.04f, 0, 0};
    for (float e : expected) {
        bob.advance(0.02f);
        EXPECT_NEAR(bob.offset(), e, 1e-5f);
    }
    EXPECT_FALSE(bob.running());
}

}  // namespace
}  // namespace skraal::test
