/*
 * Tries out several small scene behaviours, each in a world built for that test alone. A test sets
 * a behaviour's public fields or the input, runs frames of a known length and compares the result
 * with numbers worked out from speed and time. The flying tests share a turned flyer and measure
 * how far one frame moves it. The last test joins three behaviours: the level manager hides
 * objects, a clip plays, and the clip's closing event leads to the objects being shown again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/UserData.h"
#include "level/CameraRotation.h"
#include "level/DistanceDrawByLayer.h"
#include "level/FlyingPlayerController.h"
#include "level/LevelManager.h"
#include "level/MovingTexture.h"
#include "level/cameraAnimator.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

class SceneBehavioursTest : public ::testing::Test {
  protected:
    platform::World& world() { return game.world(); }
    platform::Input& input() { return world().input(); }
    TestContext game;
};

TEST_F(SceneBehavioursTest, MovingTextureScrollsItsMaterialBackwardsWithGameTime) {
    auto& water = world().createObject("Water");
    auto& renderer = water.addComponent<platform::MeshRenderer>();
    // The asset store takes ownership of the material and the renderer holds only a pointer, so
    // the test can go on reading the offset through this reference.
    auto& material = static_cast<platform::Material&>(
        world().assets().add("test/water", std::make_unique<platform::Material>()));
    renderer.material = &material;
    water.addComponent<MovingTexture>().scrollSpeed = 0.25f;
    game.context().time().setTimeScale(0.5f);
    // Ten frames of 0.1 s at half speed make 0.5 s of game time and an offset of -0.125. A scroll
    // that ignored the time scale would reach -0.25.
    game.frames(10, 0.1f);
    const float gameTime = world().time().time();
    ASSERT_NEAR(gameTime, 0.5f, 1e-4f);
    EXPECT_NEAR(material.mainTextureOffset.x, -gameTime * 0.25f, 1e-5f);
    EXPECT_EQ(material.mainTextureOffset.y, 0.0f);
}

TEST_F(SceneBehavioursTest, DistanceDrawByLayerLimitsRoomPropsAndWallsAndKeepsTheFarPlaneElsewhere) {
    auto& eye = world().createObject("Camera");
    auto& camera = eye.addComponent<platform::Camera>();
    auto& distances = eye.addComponent<DistanceDrawByLayer>();
    distances.roomPropsDis = 30;
    // The list is filled with 7 beforehand, so the zeros expected below prove that old values are
    // overwritten and not merely left alone.
    camera.layerCullDistances.assign(32, 7.0f);
    game.frames(1);
    ASSERT_EQ(camera.layerCullDistances.size(), 32u);
    for (int layer = 0; layer < 32; ++layer) {
        // Layer 17 follows roomPropsDis as set above, layer 18 has the distance the behaviour
        // starts with, and the rest are 0.
        const float expected = layer == 17 ? 30.0f : layer == 18 ? 150.0f : 0.0f;
        EXPECT_EQ(camera.layerCullDistances[static_cast<std::size_t>(layer)], expected) << "layer " << layer;
    }
    // A distance of 0 does not hide a layer; it means the layer is drawn up to the far plane.
    EXPECT_EQ(camera.cullDistance(0), camera.farClipPlane);
    camera.layerCullDistances[17] = 1000;
    game.frames(1);
    EXPECT_EQ(camera.layerCullDistances[17], 30.0f) << "reapplied every frame";
}

// Ten units in front of the target, the camera drifts one unit per second to its right while it keeps
// looking at the target: an orbit of about 1/10 radian per second.
TEST_F(SceneBehavioursTest, CameraRotationOrbitsItsTargetWhileLookingAtIt) {
    auto& target = world().createObject("Island");
    auto& eye = world().createObject("Orbit");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<CameraRotation>().Target = &target;
    // Fifty fixed steps of 0.02 s make one second, so the drift is about one unit on a radius of
    // 10.
    game.frames(50, platform::Time::kFixedStep);
    const Vector3 p = eye.transform().position();
    EXPECT_GT(p.x, 0.9f) << "moved to its right";
    // Measures the angle around the target from the starting place, where x is 0 and -z is 10, so
    // the start counts as 0 and one second gives about 0.1.
    EXPECT_NEAR(std::atan2(p.x, -p.z), 0.1f, 0.01f);
    const Vector3 towardsTarget = (target.transform().position() - p).normalized();
    // A dot product above 0.9999 keeps the view within about 0.8 degrees of the target.
    EXPECT_GT(Vector3::dot(eye.transform().forward(), towardsTarget), 0.9999f);
}

// A flyer facing +x (turned 90 degrees), moved by one 0.1 s frame at 40 units per second.
class FlyingTest : public SceneBehavioursTest {
  protected:
    FlyingTest() {
        // The turn makes the flyer's forward point along +x and its right along -z. Movement along
        // world axes would therefore give different results from those expected.
        flyer.transform().setRotation(platform::Quaternion::euler(0, 90, 0));
        flyer.addComponent<platform::CharacterController>();
        controller = &flyer.addComponent<FlyingPlayerController>();
    }
    // Returns the distance moved and not the place reached, so calls can follow one another
    // without resetting the flyer. Full stick gives 40 * 0.1 = 4 units.
    Vector3 flyOneFrame() {
        const Vector3 before = flyer.transform().position();
        game.frames(1, 0.1f);
        return flyer.transform().position() - before;
    }
    // Created by its initializer, after the base class has built the game and before the
    // constructor body uses it.
    platform::GameObject& flyer = world().createObject("Flyer");
    FlyingPlayerController* controller = nullptr;
};

TEST_F(FlyingTest, SticksAndKeysMoveAlongTheFlyersOwnAxes) {
    struct Case {
        const char* name;
        float horizontal, vertical;
        bool rise, sink;
        Vector3 expected;
    };
    const Case cases[] = {
        {"forward", 0, 1, false, false, {4, 0, 0}},
        {"strafe right", 1, 0, false, false, {0, 0, -4}},
        {"rise", 0, 0, true, false, {0, 4, 0}},
        {"sink", 0, 0, false, true, {0, -4, 0}},
        {"rise and sink cancel", 0, 0, true, true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four inputs are written in each case, so nothing stays pressed from the case before.
        input().setAxis("Horizontal", c.horizontal);
        input().setAxis("Vertical", c.vertical);
        input().setKey("E", c.rise);
        input().setKey("Q", c.sink);
        const Vector3 moved = flyOneFrame();
        EXPECT_NEAR(moved.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(moved.z, c.expected.z, 1e-3f);
    }
}

TEST_F(FlyingTest, AWallStopsTheFlight) {
    auto& wall = world().createObject("Wall");
    wall.transform().setPosition({3, 0, 0});
    // The wall is 1 thick and centred at x = 3, so its near face is at 2.5.
    wall.addComponent<platform::BoxCollider>().setSize({1, 10, 10});
    input().setAxis("Vertical", 1);
    // Unhindered, five frames would carry the flyer 20 units, far beyond the wall. The limit
    // checked is 2.5 - 0.49 = 2.01, which keeps its centre clear of the near face.
    for (int i = 0; i < 5; ++i) flyOneFrame();
    EXPECT_LT(flyer.transform().position().x, 2.5f - 0.49f);
}

TEST_F(FlyingTest, KeyLTakesTheCursorAgain) {
    input().setCursorLocked(false);
    // Changing the wanted mode on a flyer that is already active has no effect by itself; the
    // first frame below shows that the cursor stays free.
    controller->wantedLockMode = platform::CursorLockMode::Locked;
    flyOneFrame();
    EXPECT_FALSE(input().cursorLocked()) << "only the first activation and key L apply the mode";
    input().setKey("L", true);
    flyOneFrame();
    EXPECT_TRUE(input().cursorLocked());
    EXPECT_FALSE(input().cursorVisible());
}

// The intro plays while the level manager hides the gameplay objects; its clip ends with the event that
// hands the level back.
TEST_F(SceneBehavioursTest, TheIntroEndBringsBackTheGameplayObjectsTheLevelManagerHid) {
    UserData::_Instance().setData(GameEnums::showOnlyOnce, 1);
    auto& hud = world().createObject("HUD");
    auto& player = world().createObject("Player");
    auto& intro = world().createObject("Intro");
    // The intro is kept off while it is put together, so the clip and the object list are in place
    // before it is switched on.
    intro.setActive(false);
    auto clip = std::make_unique<platform::AnimationClip>();
    clip->name = "Intro";
    clip->tracks.push_back({"", platform::TrackProperty::Position, {{0, {0, 10, 0}}, {2, {0, 2, 0}}}});
    // The event sits at 2 s, the time of the last position key, so it fires as the camera arrives.
    clip->events.push_back({2, "OnAnimationComplete"});
    auto& animation = intro.addComponent<platform::ClipAnimation>();
    // The store takes over the clip, which is why its name, track and event are filled in before
    // the move; afterwards it is reached through the reference that add returns.
    animation.clip =
        &static_cast<platform::AnimationClip&>(world().assets().add("test/Intro", std::move(clip)));
    intro.addComponent<cameraAnimator>().gamePlayeObj = {&hud, &player};
    auto& levels = world().createObject("Levels").addComponent<LevelManager>();
    levels.testMode = true;
    levels.animation = &intro;
    // The manager and the intro hold the same two objects: one list says what to hide, the other
    // what to bring back.
    levels.gamePlayObject = {&hud, &player};

    // Sixty frames are one second, half of the clip, so the objects must still be hidden.
    game.frames(60);
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(player.activeSelf());
    EXPECT_TRUE(intro.activeSelf());
    // Ninety more frames bring the time to 2.5 s, past the event at 2 s.
    game.frames(90);
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_TRUE(player.activeSelf());
    EXPECT_FALSE(intro.activeSelf());
}

}  // namespace
}  // namespace skraal::test
