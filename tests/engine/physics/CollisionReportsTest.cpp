/*
 * Drops or throws a plank onto fixed ground, and drives two crates together, then checks what each
 * side is told about the impact. The listeners go on both objects before any frame runs, because
 * collisions are reported during the stepping and read only afterwards. The two reports of one
 * impact must mirror each other: each names the other object, and relative velocities and contact
 * normals point opposite ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

constexpr float kStep = platform::Time::kFixedStep;

// Remembers every collision it hears in full.
class CollisionLog final : public platform::Behaviour {
  public:
    std::vector<platform::Collision> heard;
    void onCollisionEnter(const platform::Collision& c) override { heard.push_back(c); }
};

struct DropCase {
    const char* what;
    float height;  // of the plank's underside above the ground
    Vector3 throwVelocity;
};

TEST(CollisionReports, ImpactReachesBothSidesOnceWithTheSpeedBeforeImpact) {
    const DropCase cases[] = {
        {"dropped from 1 m", 1.0f, {}},
        {"dropped from 5 m", 5.0f, {}},
        {"thrown down", 0.5f, {0, -6, 0}},
        {"thrown sideways", 0.2f, {3, 0, 0}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so both logs start empty and a count of one belongs to this
        // drop alone.
        TestContext ctx;
        platform::GameObject& ground = makeBox(ctx.world(), "Ground", {0, -0.5f, 0}, {40, 1, 40});
        auto& groundLog = ground.addComponent<CollisionLog>();
        // The ground's top is at y = 0 and the plank is 0.2 thick, so its middle starts 0.1 above
        // the wanted underside height.
        platform::Rigidbody& plank =
            makeCrate(ctx.world(), "Plank", {0, c.height + 0.1f, 0}, {1, 0.2f, 0.2f});
        plank.setVelocity(c.throwVelocity);
        auto& plankLog = plank.gameObject().addComponent<CollisionLog>();
        // What the plank falls at when it meets the ground.
        const float fallSpeed = std::sqrt(c.throwVelocity.y * c.throwVelocity.y + 2 * 9.81f * c.height);
        ctx.frames(static_cast<int>(3.0f / kStep), kStep);

        // One report each, although the stepping runs on after the impact; the assertion also
        // guards the indexing below.
        ASSERT_EQ(plankLog.heard.size(), 1u);
        ASSERT_EQ(groundLog.heard.size(), 1u);
        const platform::Collision& toPlank = plankLog.heard[0];
        const platform::Collision& toGround = groundLog.heard[0];
        EXPECT_EQ(toPlank.gameObject, &ground);
        EXPECT_EQ(toPlank.rigidbody, nullptr);
        EXPECT_EQ(toPlank.transform, &ground.transform());
        EXPECT_EQ(toGround.gameObject, &plank.gameObject());
        EXPECT_EQ(toGround.rigidbody, &plank);
        EXPECT_EQ(toGround.collider, plank.getComponent<platform::Collider>());
        // The ground sees the plank coming down; the plank sees the ground coming up.
        EXPECT_NEAR(toGround.relativeVelocity.y, -fallSpeed, 0.05f * fallSpeed + 0.2f);
        // From 1 m the plank arrives at sqrt(2 * 9.81 * 1) = 4.43, so the margin is 0.05 * 4.43 +
        // 0.2 = 0.42 either way.
        EXPECT_NEAR(toPlank.relativeVelocity.y, fallSpeed, 0.05f * fallSpeed + 0.2f);
        EXPECT_NEAR(toGround.relativeVelocity.x, c.throwVelocity.x, 0.1f);
        EXPECT_NEAR(toGround.relativeSpeed(), toPlank.relativeSpeed(), 1e-4f);
        // Without a contact the loop would pass having checked nothing.
        ASSERT_FALSE(toGround.contacts.empty());
        for (const platform::ContactPoint& p : toGround.contacts) {
            EXPECT_NEAR(p.point.y, 0, 0.05f);
            EXPECT_NEAR(p.normal.y, -1, 1e-3f) << "from the plank towards the ground";
            EXPECT_EQ(p.thisCollider, ground.getComponent<platform::Collider>());
        }
        for (const platform::ContactPoint& p : toPlank.contacts) EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    }
}

TEST(CollisionReports, TwoBodiesMeetingHeadOnReportTheirClosingSpeed) {
    TestContext ctx;
    platform::Rigidbody& left = makeCrate(ctx.world(), "Left", {-2, 5, 0}, {1, 1, 1});
    platform::Rigidbody& right = makeCrate(ctx.world(), "Right", {2, 5, 0}, {1, 1, 1});
    auto& leftLog = left.gameObject().addComponent<ReportLog>();
    auto& rightLog = right.gameObject().addComponent<ReportLog>();
    for (platform::Rigidbody* b : {&left, &right}) b->setUseGravity(false);
    left.setVelocity({3, 0, 0});
    right.setVelocity({-1, 0, 0});
    ctx.frames(100, kStep);
    // The facing sides start 3 apart and close at 3 + 1 = 4, so they meet after about 0.75 s.
    // Comparing the whole list also rules out a second report.
    EXPECT_EQ(leftLog.lines, std::vector<std::string>{"collision Right"});
    EXPECT_EQ(rightLog.lines, std::vector<std::string>{"collision Left"});
    EXPECT_NEAR(leftLog.lastImpactSpeed, 4, 0.05f);
    EXPECT_NEAR(rightLog.lastImpactSpeed, 4, 0.05f);
}

}  // namespace
}  // namespace skraal::test
