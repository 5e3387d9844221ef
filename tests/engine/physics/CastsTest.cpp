/*
 * Checks which collider a ray, a moving sphere or a resting sphere finds, and the distance,
 * normal, point and owner reported for it. CastsTest lines up four thin boxes along +z and
 * rebuilds them for each test, so a test may move or disable one freely. The free-standing tests
 * build small scenes of their own, two of them with colliders parented to a kinematic body. Layer
 * masks, trigger handling and an explicit list of ignored colliders narrow the queries. Changes to
 * layers or transforms of existing colliders are followed by syncTransforms before the next query.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::QueryTriggerInteraction;
using platform::Vector3;

constexpr int kInteractable = 13;
constexpr int kIgnoreRaycast = 2;

// Along +z from the origin: an "Ignore Raycast" box, a trigger pane, a wall, and an interactable crate
// behind the wall. Every face met by a ray along z sits 0.1 before the object's position.
class CastsTest : public ::testing::Test {
  protected:
    // The near faces end up at z = 1.9, 2.9, 4.9 and 7.9, which are the distances a ray from the
    // origin must report.
    void SetUp() override {
        platform::World& w = ctx.world();
        makeBox(w, "Ignored", {0, 0, 2}, {4, 4, 0.2f}).setLayer(kIgnoreRaycast);
        makeBox(w, "Glass", {0, 0, 3}, {4, 4, 0.2f}).getComponent<platform::Collider>()->setIsTrigger(true);
        makeBox(w, "Wall", {0, 0, 5}, {4, 4, 0.2f});
        makeBox(w, "Crate", {0, 0, 8}, {1, 1, 0.2f}).setLayer(kInteractable);
        // Layers are read when a collider joins; these changed after, so let the next step pick them up.
        ctx.world().physics().syncTransforms();
    }
    TestContext ctx;
};

// One query along +z, either a ray or a sphere of radius 0.5. An empty expected name means the
// query must miss, and distance is then unused.
struct CastCase {
    const char* what;
    enum Kind { Ray, Sphere } kind;
    Vector3 origin;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    std::optional<std::string> expected;
    float distance;
    // Straight at a face, or at the wall's edge (the contact lies 0.3 across and 0.4 ahead of the centre).
    float normalZ = -1.0f;
};

TEST_F(CastsTest, FirstHitFollowsMaskTriggersAndShape) {
    const int everything = platform::layers::kEverything;
    const int defaults = platform::Physics::kDefaultRaycastLayers;
    const auto global = QueryTriggerInteraction::UseGlobal;
    const auto ignore = QueryTriggerInteraction::Ignore;
    const CastCase cases[] = {
        {"default layers skip Ignore Raycast, triggers hit",
         CastCase::Ray,
         {},
         100,
         defaults,
         global,
         "Glass",
         2.9f},
        {"ignoring triggers", CastCase::Ray, {}, 100, defaults, ignore, "Wall", 4.9f},
        {"every layer", CastCase::Ray, {}, 100, everything, global, "Ignored", 1.9f},
        {"only the crate's layer",
         CastCase::Ray,
         {},
         100,
         platform::layers::maskOf(kInteractable),
         global,
         "Crate",
         7.9f},
        {"too short", CastCase::Ray, {}, 2.5f, defaults, ignore, std::nullopt, 0},
        {"starting inside the wall", CastCase::Ray, {0, 0, 5}, 100, defaults, ignore, "Crate", 2.9f},
        {"sphere stops a radius early", CastCase::Sphere, {}, 100, defaults, ignore, "Wall", 4.4f},
        {"sphere grazes the wall's edge",
         CastCase::Sphere,
         {2.3f, 0, 0},
         100,
         defaults,
         ignore,
         "Wall",
         4.5f,
         -0.8f},
        {"ray beside the wall misses", CastCase::Ray, {2.3f, 0, 0}, 100, defaults, ignore, std::nullopt, 0},
    };
    // Starting inside the wall reports the crate, 7.9 - 5 = 2.9 away, because a ray does not hit
    // the box it starts in. The sphere meets the wall head-on at 4.9 - 0.5 = 4.4. At x = 2.3 its
    // centre is 0.3 outside the wall's edge at x = 2, so contact comes sqrt(0.25 - 0.09) = 0.4
    // ahead of the centre, after 4.9 - 0.4 = 4.5.
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RaycastHit hit;
        platform::Physics& physics = ctx.world().physics();
        const bool found =
            c.kind == CastCase::Ray
                ? physics.raycast(c.origin, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers)
                : physics.sphereCast(c.origin, 0.5f, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        // A mismatch ends the test here, since the checks below read both the hit and the expected
        // name.
        ASSERT_EQ(found, c.expected.has_value());
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), *c.expected);
        // A collider without a body reports its own object's transform; one that belongs to a
        // Rigidbody reports the body's, as ColliderOfABodyReportsTheBodyAndItsTransform shows.
        EXPECT_EQ(&hit.transform->gameObject(), &hit.collider->gameObject());
        // Box edges are rounded by Bullet's collision margin (a few centimetres).
        EXPECT_NEAR(hit.distance, c.distance, 0.03f);
        // Head-on this is -1; at the wall's edge the normal points back to the sphere's centre,
        // giving -0.4 / 0.5 = -0.8.
        EXPECT_NEAR(hit.normal.z, c.normalZ, 0.05f);
        // A sphere's distance is how far its centre travelled, not where it touched: head-on it
        // travels 4.4 while the contact lies at 4.9. Only for a ray does origin plus distance give
        // the point.
        if (c.kind == CastCase::Ray) {
            EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 0.02f);
        }
    }
}

TEST_F(CastsTest, RaycastAllListsEveryColliderNearestFirst) {
    // Joins the names in the order returned, so one string comparison checks order, completeness
    // and absence of duplicates; each name leaves a trailing space.
    auto names = [&](QueryTriggerInteraction triggers) {
        std::string out;
        for (const auto& h :
             ctx.world().physics().raycastAll({}, {0, 0, 1}, 100, platform::layers::kEverything, triggers))
            out += h.collider->name() + " ";
        return out;
    };
    EXPECT_EQ(names(QueryTriggerInteraction::Collide), "Ignored Glass Wall Crate ");
    EXPECT_EQ(names(QueryTriggerInteraction::Ignore), "Ignored Wall Crate ");
    // UseGlobal defers to this world setting, so switching it off drops Glass just as Ignore does.
    ctx.world().physics().setQueriesHitTriggers(false);
    EXPECT_EQ(names(QueryTriggerInteraction::UseGlobal), "Ignored Wall Crate ");
}

TEST_F(CastsTest, DisabledAndMovedCollidersAreSeenAsTheyAre) {
    platform::Physics& physics = ctx.world().physics();
    platform::GameObject& wall = *ctx.world().find("Wall");
    // Disabling is expected to take effect at the next query without syncTransforms, while the
    // move further down is followed by a sync.
    wall.getComponent<platform::Collider>()->setEnabled(false);
    platform::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, 100, platform::Physics::kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Crate");

    wall.getComponent<platform::Collider>()->setEnabled(true);
    wall.transform().setPosition({0, 0, 6});
    physics.syncTransforms();
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, 100, platform::Physics::kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.distance, 5.9f, 0.02f);
}

// A caster leaves its own colliders out of its queries: every kind of query passes through them.
TEST_F(CastsTest, IgnoredCollidersAreNeverHit) {
    platform::Physics& physics = ctx.world().physics();
    platform::Collider* const wall[] = {ctx.world().find("Wall")->getComponent<platform::Collider>()};
    const int defaults = platform::Physics::kDefaultRaycastLayers;
    const auto skipTriggers = QueryTriggerInteraction::Ignore;
    platform::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, 100, defaults, skipTriggers, wall));
    EXPECT_EQ(hit.collider->name(), "Crate");
    ASSERT_TRUE(physics.sphereCast({}, 0.3f, {0, 0, 1}, hit, 100, defaults, skipTriggers, wall));
    EXPECT_EQ(hit.collider->name(), "Crate");
    // The crate's face is at 7.9, beyond the 7 allowed, and the wall at 4.9 is ignored, so nothing
    // is left to hit.
    EXPECT_FALSE(physics.raycast({}, {0, 0, 1}, 7, defaults, skipTriggers, wall)) << "short of the crate";

    std::string all;
    for (const auto& h : physics.raycastAll({}, {0, 0, 1}, 100, platform::layers::kEverything,
                                            QueryTriggerInteraction::Collide, wall))
        all += h.collider->name() + " ";
    EXPECT_EQ(all, "Ignored Glass Crate ");
    // The sphere spans z = 4.5 to 5.5, where only the wall stands; ignoring it therefore leaves an
    // empty result.
    EXPECT_EQ(physics.overlapSphere({0, 0, 5}, 0.5f).size(), 1u);
    EXPECT_TRUE(physics
                    .overlapSphere({0, 0, 5}, 0.5f, platform::layers::kEverything,
                                   QueryTriggerInteraction::UseGlobal, wall)
                    .empty());
}

// A body's colliders are left out one by one: the body is hit through the parts not ignored.
TEST(CastHits, IgnoredPartsOfABodyAreNeverHit) {
    TestContext ctx;
    platform::GameObject& door = ctx.world().createObject("Door");
    door.transform().setPosition({0, 0, 4});
    door.addComponent<platform::Rigidbody>().setIsKinematic(true);
    // Adds a sphere of radius 0.25 as a child of the door, z away from its centre. The knob's
    // front is then at 4 - 0.5 - 0.25 = 3.25 and the panel's at 3.75, both belonging to the door's
    // one kinematic body.
    auto part = [&](const char* name, float z) -> platform::Collider* {
        platform::GameObject& o = ctx.world().createObject(name, &door.transform());
        o.transform().setLocalPosition({0, 0, z});
        auto& sphere = o.addComponent<platform::SphereCollider>();
        sphere.setRadius(0.25f);
        return &sphere;
    };
    platform::Collider* const knob[] = {part("Knob", -0.5f)};
    platform::Collider* const panel[] = {part("Panel", 0)};
    platform::Collider* const both[] = {knob[0], panel[0]};
    makeBox(ctx.world(), "Wall", {0, 0, 8}, {4, 4, 0.2f});
    platform::Physics& physics = ctx.world().physics();
    const int layers = platform::Physics::kDefaultRaycastLayers;
    const auto triggers = QueryTriggerInteraction::UseGlobal;

    platform::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, 100, layers, triggers, knob));
    EXPECT_EQ(hit.collider->name(), "Panel");
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, 100, layers, triggers, panel));
    EXPECT_EQ(hit.collider->name(), "Knob");
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, 100, layers, triggers, both));
    EXPECT_EQ(hit.collider->name(), "Wall");
    ASSERT_TRUE(physics.sphereCast({}, 0.1f, {0, 0, 1}, hit, 100, layers, triggers, both));
    EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST(CastHits, ColliderOfABodyReportsTheBodyAndItsTransform) {
    TestContext ctx;
    platform::GameObject& door = ctx.world().createObject("Door");
    door.transform().setPosition({0, 0, 4});
    auto& body = door.addComponent<platform::Rigidbody>();
    body.setIsKinematic(true);
    platform::GameObject& knob = ctx.world().createObject("Knob", &door.transform());
    knob.transform().setLocalPosition({0, 0, -0.5f});
    knob.addComponent<platform::SphereCollider>().setRadius(0.25f);

    platform::RaycastHit hit;
    ASSERT_TRUE(ctx.world().physics().raycast({}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Knob");
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &door.transform());
    EXPECT_NEAR(hit.distance, 3.25f, 0.02f);
}

TEST(OverlapSphere, FindsTouchingCollidersOfTheMaskedLayers) {
    TestContext ctx;
    makeBox(ctx.world(), "Near", {1, 0, 0}, {1, 1, 1});
    makeBox(ctx.world(), "Far", {5, 0, 0}, {1, 1, 1});
    makeBox(ctx.world(), "Masked", {-1, 0, 0}, {1, 1, 1}).setLayer(kInteractable);
    ctx.world().physics().syncTransforms();
    // Near spans x = 0.5 to 1.5 and Masked -1.5 to -0.5, so both touch the unit sphere; only the
    // layer 0 mask leaves Masked out. Far starts at 4.5, out of reach.
    auto found = ctx.world().physics().overlapSphere({}, 1.0f, platform::layers::maskOf(0));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Near");
}

}  // namespace
}  // namespace skraal::test
