/*
 * Drives a character controller against floors, stairs, ramps, walls and a ceiling and checks
 * where its capsule ends up. A test adds its obstacles, then calls run, which sets the Walker's
 * velocity and advances fixed steps; in each step Walker makes one move and records the position,
 * the collision flags and hits on objects named Wall. The controller and these records carry over
 * between runs in a test, so tests that loop over cases put the player back at the start.
 * Velocities with y = -5 keep it pressed to the ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Time.h"
#include "platform/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::CollisionFlags;
using platform::Quaternion;
using platform::Vector3;

// Moves its controller every physics step at a set velocity, as the player's controller does.
class Walker final : public platform::Behaviour {
  public:
    Vector3 velocity;
    std::vector<Vector3> positions;
    int hitsOnWall = 0;
    // The union over the moves made so far, so a contact lasting one step still shows after the
    // run.
    CollisionFlags allFlags = CollisionFlags::None;
    void fixedUpdate() override {
        auto* c = getComponent<platform::CharacterController>();
        // Velocity times the step gives this step's displacement, as move takes a distance and not
        // a speed. The position is stored after the move, one entry per step.
        allFlags = allFlags | c->move(velocity * platform::Time::kFixedStep);
        positions.push_back(transform().position());
    }
    void onControllerColliderHit(const platform::ControllerColliderHit& hit) override {
        if (hit.collider->name() == "Wall") ++hitsOnWall;
    }
};

// A floor with its top at y = 0 and a capsule of radius 0.4 and height 1.8 standing on it at the origin.
class CharacterMoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        makeBox(ctx.world(), "Floor", {0, -0.5f, 0}, {40, 1, 40});
        platform::GameObject& p = ctx.world().createObject("Player");
        // The origin is the capsule's centre, so it starts half the height, 0.9, plus a skin of
        // 0.08 above the floor.
        p.transform().setPosition({0, 0.9f + 0.08f, 0});
        controller = &p.addComponent<platform::CharacterController>();
        controller->setRadius(0.4f);
        controller->setHeight(1.8f);
        walker = &p.addComponent<Walker>();
    }
    // Rounds to the nearest whole number of steps, since truncating a quotient that falls just
    // short of an integer would lose a step.
    void run(Vector3 velocity, float seconds) {
        walker->velocity = velocity;
        ctx.frames(static_cast<int>(std::lround(seconds / platform::Time::kFixedStep)),
                   platform::Time::kFixedStep);
    }
    float feet() const { return controller->transform().position().y - 0.9f; }

    TestContext ctx;
    platform::CharacterController* controller = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharacterMoverTest, WalksOnGroundWithVelocityOfItsActualMove) {
    run({2, -5, 0}, 1.0f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->velocity().x, 2.0f, 0.01f);
    // The requested -5 is blocked by the floor, and velocity reports the move achieved, not the
    // one asked for.
    EXPECT_NEAR(controller->velocity().y, 0.0f, 0.01f);
    EXPECT_NEAR(controller->transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(feet(), 0.08f, 0.02f) << "rests a skin's width above the floor";
}

struct StairCase {
    float rise;
    bool climbs;
};

TEST_F(CharacterMoverTest, ClimbsStairsUpToTheStepOffset) {
    for (StairCase c : {StairCase{0.2f, true}, StairCase{0.28f, true}, StairCase{0.45f, false}}) {
        SCOPED_TRACE(c.rise);
        ctx.world().find("Player")->transform().setPosition({0, 0.98f, 0});
        std::vector<platform::GameObject*> steps;
        for (int i = 0; i < 4; ++i) {
            const float top = c.rise * static_cast<float>(i + 1);
            // Treads 0.5 deep from z = 2; the top one runs on to z = 20.
            const float front = 2.0f + 0.5f * static_cast<float>(i);
            // Each step is a solid block from the floor up to its top and on to z = 20: with a
            // rise of 0.2 the second has height 0.4, starts at 2.5 and is 17.5 long, centred at
            // 11.25.
            steps.push_back(&makeBox(ctx.world(), "Step", {0, top * 0.5f, 0.5f * (front + 20.0f)},
                                     {4, top, 20.0f - front}));
        }
        run({0, -5, 4}, 3.0f);
        const float top = 4 * c.rise;
        if (c.climbs) {
            EXPECT_NEAR(feet(), top + 0.08f, 0.03f);
            EXPECT_GT(controller->transform().position().z, 3.5f);
            EXPECT_TRUE(controller->isGrounded());
        } else {
            EXPECT_LT(feet(), 0.1f);
            EXPECT_LT(controller->transform().position().z, 2.0f);
        }
        for (auto* s : steps) ctx.world().destroy(*s);
        ctx.frames(1, platform::Time::kFixedStep);
    }
}

TEST_F(CharacterMoverTest, WalksUpGentleSlopesButNotSteepOnes) {
    for (float degrees : {25.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        ctx.world().find("Player")->transform().setPosition({0, 0.98f, 0});
        // A ramp rising towards +z from z = 2.
        const float r = degrees * 3.14159265f / 180.0f;
        // The centre is chosen so that the top face's lower edge lies at y = 0, flush with the
        // floor; its z is 2 - 0.5 * sin(r), about 1.79 for 25 degrees and 1.57 for 60.
        platform::GameObject& ramp = makeBox(
            ctx.world(), "Ramp", {0, -0.5f * std::cos(r) + 4.0f * std::sin(r), 2.0f + 4.0f * std::cos(r)},
            {4, 1, 8}, Quaternion::euler(-degrees, 0, 0));
        ramp.transform().translate({0, 0, 0});
        run({0, -5, 3}, 2.0f);
        if (degrees < 45.0f) {
            EXPECT_GT(feet(), 1.0f);
        } else {
            EXPECT_LT(feet(), 0.45f) << "no higher than a step";
            EXPECT_LT(controller->transform().position().z, 2.5f);
        }
        ctx.world().destroy(ramp);
        ctx.frames(1, platform::Time::kFixedStep);
    }
}

TEST_F(CharacterMoverTest, SlidesAlongAWallAtFortyFiveDegreesWithoutEnteringIt) {
    // The wall's face runs through (0, 0, 3) with its normal (-1, 0, -1) / sqrt 2.
    const Vector3 normal = Vector3{-1, 0, -1}.normalized();
    makeBox(ctx.world(), "Wall", Vector3{0, 1, 3} - normal * 0.25f, {20, 4, 0.5f},
            Quaternion::euler(0, 45, 0));
    run({0, -5, 10}, 1.5f);
    // The signed distance from the wall's face to the capsule's axis must stay at the radius, 0.4,
    // or more, with 0.001 allowed for rounding.
    for (Vector3 p : walker->positions)
        ASSERT_GE(Vector3::dot(p - Vector3{0, p.y, 3}, normal), 0.4f - 1e-3f) << "inside the wall at " << p.x;
    const Vector3 end = controller->transform().position();
    // Of the velocity (0, 0, 10) the wall leaves (-5, 0, 5), its part along the face, so the slide
    // drifts towards -x.
    EXPECT_LT(end.x, -3.0f) << "slid along the wall";
    EXPECT_TRUE(hasFlag(walker->allFlags, CollisionFlags::Sides));
    EXPECT_GT(walker->hitsOnWall, 0);
}

TEST_F(CharacterMoverTest, LowCeilingStopsAJumpAndLeavesWalkingFree) {
    // Ceiling underside 2.2 above the floor: 0.4 of headroom over the capsule.
    makeBox(ctx.world(), "Ceiling", {0, 2.7f, 0}, {20, 1, 20});
    // Unhindered, 6 * 0.5 would lift the capsule by 3; the checks below hold its top, 0.9 above
    // the centre, under the ceiling at 2.2.
    run({0, 6, 0}, 0.5f);
    EXPECT_TRUE(hasFlag(walker->allFlags, CollisionFlags::Above));
    EXPECT_LE(controller->transform().position().y + 0.9f, 2.2f);
    EXPECT_GT(controller->transform().position().y + 0.9f, 2.0f);
    run({3, -5, 0}, 1.0f);
    EXPECT_NEAR(controller->transform().position().x, 3.0f, 0.1f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterMoverTest, PushedIntoACornerComesToRestWithoutJitter) {
    makeBox(ctx.world(), "Wall", {0, 1, 3.25f}, {10, 4, 0.5f});
    makeBox(ctx.world(), "Wall", {2.25f, 1, 0}, {0.5f, 4, 10});
    run({10, -5, 10}, 2.0f);
    const auto& p = walker->positions;
    // The size is unsigned, so fewer than 30 entries would make size - 30 wrap round in the loop
    // below.
    ASSERT_GT(p.size(), 30u);
    for (std::size_t i = p.size() - 30; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].x, p.back().x, 1e-4f);
        EXPECT_NEAR(p[i].z, p.back().z, 1e-4f);
    }
    // Within a skin's width of both walls, never in them.
    EXPECT_LT(p.back().x, 2.0f - 0.4f);
    EXPECT_GT(p.back().x, 2.0f - 0.4f - 0.08f - 0.01f);
    EXPECT_LT(p.back().z, 3.0f - 0.4f);
    EXPECT_GT(p.back().z, 3.0f - 0.4f - 0.08f - 0.01f);
}

TEST_F(CharacterMoverTest, FastMovesDoNotPassThroughThinWalls) {
    makeBox(ctx.world(), "Wall", {0, 1, 3}, {10, 4, 0.05f});
    run({0, -5, 10}, 1.0f);
    EXPECT_LT(controller->transform().position().z, 3.0f - 0.4f);
    // One move far longer than the whole room.
    controller->move({0, 0, 50});
    EXPECT_LT(controller->transform().position().z, 3.0f - 0.4f);
}

// A long, thin wall pushed against at a slant for many seconds: however a contact is reported, the
// capsule is pushed back out to the side it came from, and never crosses to the other side.
struct LongWallCase {
    float thickness;
    float yawDegrees;
    float speed;
};

TEST_F(CharacterMoverTest, PushingAlongALongThinWallNeverCrossesIt) {
    const LongWallCase cases[] = {{0.3f, 54.5f, 7.1f}, {0.3f, 41.1f, 6.5f}, {0.3f, 35.2f, 9.9f},
                                  {0.3f, 13.7f, 9.0f}, {0.1f, 25.6f, 8.6f}, {0.1f, 60, 6},
                                  {0.5f, 30, 10},      {0.05f, 45, 8},      {0.3f, 5, 6}};
    // Room to slide along the whole wall.
    makeBox(ctx.world(), "Ground", {0, -0.5f, 0}, {1000, 1, 1000});
    for (const LongWallCase c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "thickness " << c.thickness << ", yaw " << c.yawDegrees << ", speed " << c.speed);
        ctx.world().find("Player")->transform().setPosition({0, 0.98f, 0});
        walker->positions.clear();
        // 400 long and 4 high, its near face through (0, 0, 2), its normal turned yawDegrees from -z.
        const Quaternion turn = Quaternion::euler(0, c.yawDegrees, 0);
        // The start lies 2 * cos(yaw) before the face, which is 1 at 60 degrees, the steepest
        // case, so the capsule begins clear of the wall.
        const Vector3 normal = turn * Vector3{0, 0, -1};
        platform::GameObject& wall =
            makeBox(ctx.world(), "Wall", Vector3{0, 1.5f, 2} - normal * (0.5f * c.thickness),
                    {400, 4, c.thickness}, turn);
        run({0, -5, c.speed}, 15.0f);
        float nearest = 1e9f;
        for (Vector3 p : walker->positions) {
            const Vector3 fromFace = p - Vector3{0, p.y, 2};
            // Beyond the wall's ends, 200 to either side, the distance to its plane says nothing
            // about touching it, so only positions within 199 count.
            if (std::fabs(Vector3::dot(fromFace, turn * Vector3{1, 0, 0})) < 199)
                nearest = std::min(nearest, Vector3::dot(fromFace, normal));
        }
        // A capsule resting against the face has its axis about 0.4 or more away; a negative value
        // would mean the axis had crossed the face.
        EXPECT_GT(nearest, 0.2f) << "the capsule went more than half its radius into the wall, or through";
        EXPECT_TRUE(hasFlag(walker->allFlags, CollisionFlags::Sides));
        ctx.world().destroy(wall);
        ctx.frames(1, platform::Time::kFixedStep);
    }
}

}  // namespace
}  // namespace skraal::test
