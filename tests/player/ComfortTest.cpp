// The player's comfort settings on the player template: head bob and camera shake scaled down to nothing,
// the chosen field of view under the run kick and a zoom, and the inverted look.
#include <algorithm>
#include <cmath>

#include "core/ComfortSettings.h"
#include "platform/Math.h"
#include "platform/Prefs.h"
#include "platform/render/Camera.h"
#include "player/ComfortView.h"
#include "player/Noct_CameraShake.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Vector3;

class ComfortTest : public PlayerRig {
  protected:
    // Where the camera is and how it is turned, seen from the player's body.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    Pose cameraPose(FirstPersonController& player) {
        const platform::Transform& camera = player.m_Camera->transform();
        return {player.transform().inverseTransformPoint(camera.position()),
                Quaternion::inverse(player.transform().rotation()) * camera.rotation()};
    }
    // How far the camera strayed from its first pose while the player walked, jumped, landed and ran.
    struct Motion {
        float distance = 0;
        float degrees = 0;
    };
    Motion moveAbout(FirstPersonController& player) {
        const Pose first = cameraPose(player);
        Motion most;
        const auto note = [&] {
            const Pose now = cameraPose(player);
            most.distance = std::max(most.distance, Vector3::distance(now.position, first.position));
            most.degrees = std::max(most.degrees, Quaternion::angle(now.rotation, first.rotation));
        };
        input().setAxis("Vertical", 1);
        for (int i = 0; i < 90; ++i, game.frames(1)) note();
        press("Jump");
        for (int i = 0; i < 90; ++i, game.frames(1)) note();
        input().setButton("Sprint", true);
        for (int i = 0; i < 60; ++i, game.frames(1)) note();
        input().setButton("Sprint", false);
        input().setAxis("Vertical", 0);
        for (int i = 0; i < 60; ++i, game.frames(1)) note();
        return most;
    }
};

TEST_F(ComfortTest, HeadBobAtZeroLeavesTheCameraStillThroughWalkingJumpsAndLandings) {
    floor();
    ComfortSettings::write(comfort::HeadBob, 0);
    FirstPersonController& player = spawnPlayer({0, 0.3f, 0});
    const Motion motion = moveAbout(player);
    EXPECT_LT(motion.distance, 1e-4f);
    EXPECT_LT(motion.degrees, 1e-3f);
}

TEST_F(ComfortTest, HeadBobAsDesignedMovesTheCameraAndHalfOfItMovesItLess) {
    floor();
    FirstPersonController& full = spawnPlayer({0, 0.3f, 0});
    const Motion designed = moveAbout(full);
    EXPECT_GT(designed.degrees, 5.0f) << "the landing dip alone tilts 7 degrees";
    EXPECT_GT(designed.distance, 1e-3f);

    world().destroy(full.gameObject());
    game.frames(1);
    ComfortSettings::write(comfort::HeadBob, 50);
    FirstPersonController& half = spawnPlayer({10, 0.3f, 0});
    const Motion halved = moveAbout(half);
    EXPECT_GT(halved.degrees, 0.3f * designed.degrees);
    EXPECT_LT(halved.degrees, 0.7f * designed.degrees);
}

TEST_F(ComfortTest, CameraShakeAtZeroLeavesTheCameraWhereItIs) {
    for (int percent : {100, 0}) {
        SCOPED_TRACE(percent);
        ComfortSettings::write(comfort::CameraShake, percent);
        floor();
        FirstPersonController& player = spawnPlayer();
        game.frames(30);
        const Vector3 rest = player.m_Camera->transform().localPosition();
        player.getComponent<Noct_CameraShake>()->Shake(2);
        float most = 0;
        for (int i = 0; i < 60; ++i, game.frames(1))
            most = std::max(most, Vector3::distance(player.m_Camera->transform().localPosition(), rest));
        if (percent == 0)
            EXPECT_EQ(most, 0.0f);
        else
            EXPECT_GT(most, 0.1f);
        world().destroy(player.gameObject());
        game.frames(1);
    }
}

// The view is drawn at the chosen field of view; the run kick and a zoom work on the game's own value,
// so they widen and narrow it in proportion and leave the choice where it was.
TEST_F(ComfortTest, TheChosenFieldOfViewIsDrawnAndSurvivesTheRunKickAndAZoom) {
    floor();
    FirstPersonController& player = spawnPlayer();
    platform::Camera& camera = *player.m_Camera;
    ComfortSettings::write(comfort::FieldOfView, 90);
    ComfortView::apply(world());
    const auto drawnFromProjection = [&] {
        return 2.0f * std::atan(1.0f / camera.projectionMatrix().at(1, 1)) * platform::mathf::kRad2Deg;
    };
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60) << "the game's own value stays as designed";
    EXPECT_NEAR(drawnFromProjection(), 90, 1e-3);

    input().setAxis("Vertical", 1);
    game.frames(10);
    input().setButton("Sprint", true);
    game.frames(90);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 63) << "the run kick adds its 3 degrees";
    EXPECT_NEAR(drawnFromProjection(), 94.5f, 1e-3);
    input().setButton("Sprint", false);
    game.frames(90);
    EXPECT_NEAR(drawnFromProjection(), 90, 1e-3);

    camera.fieldOfView = 40;  // as a zoom sets it
    EXPECT_NEAR(drawnFromProjection(), 60, 1e-3);
    camera.fieldOfView = 60;
    ComfortView::apply(world());
    EXPECT_NEAR(drawnFromProjection(), 90, 1e-3);
    EXPECT_EQ(ComfortSettings::read(comfort::FieldOfView), 90);
}

// The brightness chosen on the calibration screen scales the light the surfaces get, from as designed
// (0 %) to twice that (100 %).
TEST_F(ComfortTest, TheCalibratedBrightnessSetsTheCamerasExposure) {
    floor();
    platform::Camera& camera = *spawnPlayer().m_Camera;
    const struct {
        int stored;
        float exposure;
    } cases[] = {{0, 1.0f}, {40, 1.4f}, {100, 2.0f}, {250, 2.0f}};
    for (const auto& c : cases) {
        world().prefs().setInt("Brightness", c.stored);
        ComfortView::apply(world());
        EXPECT_FLOAT_EQ(camera.exposure, c.exposure) << c.stored;
    }
}

TEST_F(ComfortTest, InvertedLookTurnsTheViewTheOtherWayAndLeavesTheYawAlone) {
    floor();
    FirstPersonController& player = spawnPlayer();
    auto* pitch = child(player, "CameraPivot/MouseLook").gameObject().getComponent<Noct_MouseLook>();
    auto* yaw = player.getComponent<Noct_MouseLook>();
    ASSERT_TRUE(pitch && yaw);
    input().setAxis("Mouse X", 0.1f);
    input().setAxis("Mouse Y", 0.1f);
    game.frames(1);
    const float up = pitch->rotationY;
    const float turn = yaw->rotationX;
    EXPECT_GT(up, 0);
    ComfortSettings::write(comfort::InvertLook, 1);
    game.frames(1);
    EXPECT_NEAR(pitch->rotationY, 0, 1e-4f) << "the second frame took back what the first gave";
    EXPECT_NEAR(yaw->rotationX, 2 * turn, 1e-4f);
}

// A choice written straight to the store in the middle of a game turns the view from the next frame on.
TEST_F(ComfortTest, AChoiceStoredMidGameHoldsFromTheNextFrame) {
    floor();
    FirstPersonController& player = spawnPlayer();
    auto* pitch = child(player, "CameraPivot/MouseLook").gameObject().getComponent<Noct_MouseLook>();
    ASSERT_TRUE(pitch);
    input().setAxis("Mouse Y", 0.1f);
    game.frames(2);
    const float up = pitch->rotationY;
    ASSERT_GT(up, 0);
    world().prefs().setInt("InvertLook", 1);
    game.frames(1);
    EXPECT_NEAR(pitch->rotationY, up / 2, 1e-4f);
    world().prefs().deleteKey("InvertLook");
    game.frames(1);
    EXPECT_NEAR(pitch->rotationY, up, 1e-4f);
}

}  // namespace
}  // namespace skraal::test
