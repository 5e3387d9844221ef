// Drawing between physics steps: what a step moved is drawn between its last two step poses by the
// frame's progress into the next step, children follow, and game code still reads the stepped poses.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRender.h"
#include "engine/runtime/WorldCore.h"
#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

// Runs the given moves in the physics step and in the frame.
class Mover : public platform::Behaviour {
  public:
    std::function<void(Mover&)> onStep, onFrame;
    void fixedUpdate() override {
        if (onStep) onStep(*this);
    }
    void update() override {
        if (onFrame) onFrame(*this);
    }
};

}  // namespace skraal::test

SKRAAL_CLASS_AS(skraal::test::Mover, "InterpolationMover") {
    c.base<platform::Behaviour>();
}

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

engine::InterpolatedPoses& posesOf(TestContext& game) {
    return dynamic_cast<engine::HeadlessRender&>(game.world().render()).poses();
}

// A body walking one metre per second along z in its steps, with an eye on it.
struct Walker {
    explicit Walker(TestContext& game) : body(game.world().createObject("Walker")) {
        eye = &game.world().createObject("Eye", &body.transform()).transform();
        eye->setLocalPosition({0, 1.6f, 0});
        mover = &body.addComponent<Mover>();
        mover->onStep = [](Mover& m) {
            m.transform().translate(Vector3{0, 0, 0.02f}, platform::Space::World);
        };
    }
    platform::GameObject& body;
    Transform* eye;
    Mover* mover;
};

TEST(Interpolation, TheDrawnPoseLiesBetweenTheLastTwoStepsByTheFrameProgress) {
    TestContext game;
    Walker walker(game);
    game.frames(1, 0.02f);  // one whole step, none of the next: drawn where the step began
    const Vector3 stepped = walker.body.transform().position();
    EXPECT_NEAR(stepped.z, 0.02f, 1e-5f);
    EXPECT_NEAR(posesOf(game).position(walker.body.transform()).z, 0.0f, 1e-5f);

    game.frames(1, 0.005f);  // a quarter step on: no step ran, the body drawn a quarter of the way on
    EXPECT_FLOAT_EQ(walker.body.transform().position().z, stepped.z);
    EXPECT_NEAR(posesOf(game).position(walker.body.transform()).z, 0.005f, 1e-5f);
    // The eye, a child the step never moved itself, follows the drawn body.
    EXPECT_NEAR(posesOf(game).position(*walker.eye).z, 0.005f, 1e-5f);
    EXPECT_NEAR(posesOf(game).position(*walker.eye).y, 1.6f, 1e-5f);
    EXPECT_NEAR(walker.eye->position().z, 0.02f, 1e-5f);

    game.frames(1, 0.01f);  // three quarters
    EXPECT_NEAR(posesOf(game).position(walker.body.transform()).z, 0.015f, 1e-5f);
    EXPECT_EQ(posesOf(game).interpolatedCount(), 1u);
}

TEST(Interpolation, FrameCodeMovesShowAtOnceAndStillObjectsCostNothing) {
    TestContext game;
    Walker walker(game);
    game.world().createObject("Still");
    // A mouse look turns the body in the frame; the drawing shows the turn in full, not interpolated.
    walker.mover->onFrame = [](Mover& m) { m.transform().rotate({0, 3, 0}); };
    game.frames(1, 0.02f);
    game.frames(1, 0.01f);
    const Quaternion drawn = posesOf(game).rotation(walker.body.transform());
    EXPECT_NEAR(Quaternion::angle(drawn, walker.body.transform().rotation()), 0.0f, 0.01f);
    EXPECT_EQ(posesOf(game).interpolatedCount(), 1u);

    // Once the steps stop moving it, nothing is drawn apart from where it is.
    walker.mover->onStep = nullptr;
    game.frames(1, 0.02f);
    game.frames(1, 0.01f);
    EXPECT_EQ(posesOf(game).interpolatedCount(), 0u);
    EXPECT_EQ(posesOf(game).position(walker.body.transform()), walker.body.transform().position());
}

TEST(Interpolation, ObjectsMadeOrDestroyedInAStepAreDrawnWhereTheyAre) {
    TestContext game;
    Walker walker(game);
    platform::GameObject* made = nullptr;
    walker.mover->onStep = [&](Mover& m) {
        if (!made) {
            made = &m.world().createObject("Spark");
            made->transform().setPosition({5, 0, 0});  // its first place, not a move from the origin
        }
    };
    game.frames(1, 0.02f);
    game.frames(1, 0.01f);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(posesOf(game).position(made->transform()), (Vector3{5, 0, 0}));

    walker.mover->onStep = [](Mover& m) {
        m.transform().translate(Vector3{0, 0, 0.02f}, platform::Space::World);
    };
    game.frames(1, 0.02f);
    game.world().destroy(walker.body);
    game.frames(1, 0.005f);  // destroyed at the end of this frame
    game.frames(1, 0.005f);  // the motion's transform is gone: nothing to draw, nothing dangling
    EXPECT_EQ(posesOf(game).interpolatedCount(), 0u);
}

// The player of the night island walking forward: the drawn camera moves on every frame at 60 and at
// 144 frames per second, though the steps come every 0.02 s.
class WalkingCamera : public ::testing::TestWithParam<int> {};

class HoldForward final : public platform::InputSource {
  public:
    void poll(int, platform::Input& input) override { input.setAxis("Vertical", 1.0f); }
};

TEST_P(WalkingCamera, MovesOnEveryFrame) {
    TestContext game;
    game.context().scenes().loadNow("GamePlay");
    game.frames(30);  // settle on the ground
    game.context().input().addSource(std::make_shared<HoldForward>());
    const float frame = 1.0f / static_cast<float>(GetParam());
    game.frames(30, frame);  // up to walking speed
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Along the walk only: the head bob moves the camera up and sideways on every frame anyway.
    const Vector3 ahead = Vector3::projectOnPlane(camera->transform().forward(), Vector3::up()).normalized();
    Vector3 before = posesOf(game).position(camera->transform());
    int still = 0;
    for (int i = 0; i < GetParam(); ++i) {
        game.frames(1, frame);
        const Vector3 now = posesOf(game).position(camera->transform());
        if (Vector3::dot(now - before, ahead) < 1e-4f) ++still;
        before = now;
    }
    EXPECT_EQ(still, 0) << "frames without progress along the walk";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, WalkingCamera, ::testing::Values(60, 144), PrintedCaseName{});

}  // namespace
}  // namespace skraal::test
