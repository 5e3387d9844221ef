#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Math.h"
#include "player/Noct_Leaning.h"
#include "player/Noct_StabilizeKickback.h"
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
    // asked for, the head bob gets no target and the lean and the kickback spring are off, so that only
    // the controller moves the camera and the pivots.
    FirstPersonController& landFrom(float height, bool rigMoves = false) {
        floor();
        FirstPersonController& player = spawnPlayer({0, height, 0});
        bob = player.hbScript.get();
        EXPECT_NE(bob, nullptr);
        if (bob && !rigMoves) {
            bob->t_Target = nullptr;
            child(player, "CameraPivot").gameObject().getComponent<Noct_Leaning>()->setEnabled(false);
            player.fallEffectItem->gameObject().getComponent<Noct_StabilizeKickback>()->setEnabled(false);
        }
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

// In the player rig the dip tilts the lean pivot, which the lean turns back, and the held items, which
// the kickback spring turns back; the head bob's return to rest undoes the bob.
TEST_F(LandingTest, TheRigBringsTheViewBackToRest) {
    FirstPersonController& player = landFrom(0.3f, true);
    platform::Transform& camera = player.m_Camera->transform();
    platform::Transform& items = *player.fallEffectItem;
    const auto tilt = [&](platform::Transform& t) {
        return platform::Quaternion::angle(t.rotation(), player.transform().rotation());
    };
    game.frames(10);
    EXPECT_GT(tilt(camera), 1);
    EXPECT_GT(tilt(items), 1);
    game.frames(120);
    EXPECT_NEAR(tilt(camera), 0, 1e-2);
    EXPECT_NEAR(tilt(items), 0, 1e-2);
    EXPECT_NEAR(camera.localPosition().y, 0, 1e-4);
}

// The view as the player sees it, turned from the body's facing, and the held items, turned in the view.
class RepeatedLandingTest : public PlayerRig {
  protected:
    RepeatedLandingTest() {
        floor();
        player = &spawnPlayer();
        view = &player->m_Camera->transform();
        items = &child(*player, "CameraPivot/MouseLook/Camera/WeaponsCamera/ItemPivot/Kickback/WeaponHolder");
        EXPECT_TRUE(framesUntil([&] { return player->m_CharacterController->isGrounded(); }));
        game.frames(30);
    }
    float viewTilt() { return platform::Quaternion::angle(view->rotation(), player->transform().rotation()); }
    float itemTilt() { return platform::Quaternion::angle(items->rotation(), view->rotation()); }
    // Up and down again; the frame of the landing is the last one run.
    void jump() {
        press("Jump");
        EXPECT_TRUE(framesUntil([&] { return !player->m_CharacterController->isGrounded(); }));
        EXPECT_TRUE(framesUntil([&] { return player->m_CharacterController->isGrounded(); }));
    }
    // The largest tilts of view and items over these frames.
    std::pair<float, float> tiltsOver(int frames) {
        std::pair<float, float> most{0, 0};
        for (int i = 0; i < frames; ++i) {
            game.frames(1);
            most.first = std::max(most.first, viewTilt());
            most.second = std::max(most.second, itemTilt());
        }
        return most;
    }

    FirstPersonController* player = nullptr;
    platform::Transform* view = nullptr;
    platform::Transform* items = nullptr;
};

// Four jumps in place, then hops taken the moment the player lands: each landing dips the view by
// about 7 degrees and the items by about 3 (in quick hops the springs have not quite taken back the
// last dip), none of it stays, and the look keeps its whole range.
TEST_F(RepeatedLandingTest, LandingsInPlaceDoNotAddUp) {
    for (int rest : {40, 40, 40, 40, 0, 0, 0, 0}) {
        SCOPED_TRACE(rest);
        jump();
        const auto [viewDip, itemDip] = tiltsOver(12);
        EXPECT_NEAR(viewDip, 7, 0.5f);
        EXPECT_GT(itemDip, 2.5f);
        EXPECT_LT(itemDip, rest > 0 ? 3.5f : 4.5f);
        game.frames(rest);
    }
    game.frames(600);
    EXPECT_LT(viewTilt(), 0.1f);
    EXPECT_LT(itemTilt(), 0.1f);
    EXPECT_TRUE(player->hbScript->enabled());

    platform::Transform& pitch = child(*player, "CameraPivot/MouseLook");
    input().setAxis("Mouse Y", 1);
    game.frames(60);
    input().setAxis("Mouse Y", 0);
    EXPECT_NEAR(platform::Quaternion::angle(view->rotation(), pitch.rotation()), 0, 0.1f);
    EXPECT_NEAR(viewTilt(), 60, 0.1f);
    EXPECT_NEAR(view->forward().y, std::sin(60 * platform::mathf::kDeg2Rad), 1e-3f) << "all the way up";
}

// A walk or run change right after a landing starts the field-of-view kick, which ends the landing dip
// early: the head bob still comes back and the view still returns to rest.
TEST_F(RepeatedLandingTest, ASprintChangeDuringTheDipGivesTheHeadBobBack) {
    for (bool sprintBefore : {false, true}) {
        SCOPED_TRACE(sprintBefore);
        input().setButton("Sprint", sprintBefore);
        input().setAxis("Vertical", 1);
        game.frames(20);
        jump();
        game.frames(2);
        input().setButton("Sprint", !sprintBefore);
        game.frames(30);
        EXPECT_TRUE(player->hbScript->enabled());
        input().setButton("Sprint", false);
        input().setAxis("Vertical", 0);
        game.frames(600);
        EXPECT_TRUE(player->hbScript->enabled());
        EXPECT_LT(viewTilt(), 0.1f);
        EXPECT_LT(itemTilt(), 0.1f);
    }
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
