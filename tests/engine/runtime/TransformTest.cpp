// Transforms: local and world placement through parents with rotation and non-uniform scale.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/World.h"
#include "tests/support/CaseNames.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

class Transforms : public ::testing::Test {
  protected:
    // A parent at (1, 2, 3), turned 90 degrees about y, scaled (2, 1, 0.5).
    Transform& parent() {
        Transform& t = game.world().createObject("Parent").transform();
        t.setPosition({1, 2, 3});
        t.setRotation(Quaternion::euler(0, 90, 0));
        t.setLocalScale({2, 1, 0.5f});
        return t;
    }
    TestContext game;
};

TEST_F(Transforms, ChildWorldPlacementFollowsParent) {
    Transform& p = parent();
    Transform& child = game.world().createObject("Child", &p).transform();
    child.setLocalPosition({1, 0, 0});
    // Local x is scaled by 2, then turned onto world -z (left-handed, y up).
    EXPECT_THAT(child.position(), VectorNear({1, 2, 1}));
    EXPECT_THAT(p.forward(), VectorNear({1, 0, 0}));
    EXPECT_THAT(p.right(), VectorNear({0, 0, -1}));
    child.setLocalPosition({0, 0, 4});
    EXPECT_THAT(child.position(), VectorNear({3, 2, 3}));
    EXPECT_THAT(child.lossyScale(), VectorNear({2, 1, 0.5f}));
}

TEST_F(Transforms, WorldAndLocalRoundTrip) {
    Transform& p = parent();
    Transform& child = game.world().createObject("Child", &p).transform();
    const Vector3 world{-4, 7, 0.25f};
    const Quaternion turn = Quaternion::euler(10, 20, 30);
    child.setPosition(world);
    child.setRotation(turn);
    EXPECT_THAT(child.position(), VectorNear(world));
    EXPECT_THAT(child.rotation(), RotationNear(turn));
    EXPECT_THAT(p.inverseTransformPoint(p.transformPoint({0.5f, -1, 2})), VectorNear({0.5f, -1, 2}));
    EXPECT_THAT(p.transformPoint(child.localPosition()), VectorNear(world));
    EXPECT_THAT(p.inverseTransformDirection(p.transformDirection({0, 0, 1})), VectorNear({0, 0, 1}));
    // Directions ignore scale, vectors do not.
    EXPECT_THAT(p.transformDirection({1, 0, 0}), VectorNear({0, 0, -1}));
    EXPECT_THAT(p.transformVector({1, 0, 0}), VectorNear({0, 0, -2}));
}

TEST_F(Transforms, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform& p = parent();
    Transform& a = game.world().createObject("A").transform();
    a.setPosition({5, 5, 5});
    a.setRotation(Quaternion::euler(0, 45, 0));
    a.setParent(&p);
    EXPECT_THAT(a.position(), VectorNear({5, 5, 5}));
    EXPECT_THAT(a.rotation(), RotationNear(Quaternion::euler(0, 45, 0)));
    EXPECT_EQ(a.parent(), &p);
    EXPECT_EQ(p.childCount(), 1);

    Transform& b = game.world().createObject("B").transform();
    b.setLocalPosition({0, 0, 4});
    b.setParent(&p, false);
    EXPECT_THAT(b.localPosition(), VectorNear({0, 0, 4}));
    EXPECT_THAT(b.position(), VectorNear({3, 2, 3}));

    a.setParent(nullptr);
    EXPECT_THAT(a.position(), VectorNear({5, 5, 5}));
    EXPECT_EQ(p.childCount(), 1);
}

TEST_F(Transforms, SetParentRefusesCycles) {
    Transform& p = parent();
    Transform& child = game.world().createObject("Child", &p).transform();
    p.setParent(&child);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(child.parent(), &p);
}

TEST_F(Transforms, LookAtTurnsForwardOntoTheTarget) {
    Transform& t = game.world().createObject("Eye").transform();
    t.setPosition({1, 1, 1});
    t.lookAt(Vector3{4, 5, 1});
    EXPECT_THAT(t.forward(), VectorNear(Vector3{3, 4, 0}.normalized()));
    EXPECT_NEAR(Vector3::dot(t.right(), Vector3::up()), 0.0f, 1e-5f);
}

TEST_F(Transforms, EveryChangeBumpsTheVersionOfDescendants) {
    Transform& p = parent();
    Transform& child = game.world().createObject("Child", &p).transform();
    unsigned before = child.version();
    p.setPosition({0, 0, 0});
    EXPECT_GT(child.version(), before);
}

// The world pose as the chain of local poses gives it, worked out here without the transform's own.
Vector3 chainPosition(const Transform& t) {
    return t.parent() ? t.parent()->localToWorldMatrix().multiplyPoint(t.localPosition()) : t.localPosition();
}
Quaternion chainRotation(const Transform& t) {
    return t.parent() ? chainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// Moves and reads in any order: whoever reads a version after a move of the transform or a parent sees
// it changed, however many moves came between and whatever else was read meanwhile, and one who reads it
// with nothing moved sees it the same. Moving a tree nobody has read since it last moved may skip the
// walk down it, so this holds the walk to what can be told.
TEST_F(Transforms, AVersionReadAfterAnyMoveAboveItHasChanged) {
    Transform& top = parent();
    Transform& middle = game.world().createObject("Middle", &top).transform();
    Transform& leaf = game.world().createObject("Leaf", &middle).transform();
    Transform& side = game.world().createObject("Side", &middle).transform();
    Transform* nodes[] = {&top, &middle, &leaf, &side};
    // "m<n>" moves node n, "v<n>" reads its version, "p<n>" reads its world pose.
    const char* scripts[] = {
        "v2 m0 v2 m0 v2",          "v2 m0 v1 m0 v2",       "v2 v3 m1 v2 m1 v3 v2",
        "p2 m0 m0 p1 m1 v2 v3",    "v3 m2 m0 v3 v2 v2",    "v0 v1 v2 v3 v0 v1",
        "m0 m1 m2 m3 v3 m0 p2 v2", "p3 m1 p1 m0 m1 p3 v3", "v1 m0 v0 m0 v1 m1 v2",
    };
    float step = 0;
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        unsigned last[4];
        bool moved[4] = {};
        for (int i = 0; i < 4; ++i) last[i] = nodes[i]->version();
        for (const char* op = script; *op; op += (op[2] ? 3 : 2)) {
            const int n = op[1] - '0';
            Transform& t = *nodes[n];
            if (op[0] == 'm') {
                step += 1;
                t.setLocalPosition({step, 0.5f * step, 0});
                t.setLocalRotation(Quaternion::euler(0, 10 * step, 0));
                for (int below = n; below < 4; ++below)
                    if (nodes[below]->isChildOf(t)) moved[below] = true;
                continue;
            }
            if (op[0] == 'p') {
                EXPECT_THAT(t.position(), VectorNear(chainPosition(t)));
                EXPECT_THAT(t.rotation(), RotationNear(chainRotation(t)));
            }
            const unsigned now = t.version();
            EXPECT_EQ(now != last[n], moved[n]) << "node " << n << " at " << op;
            last[n] = now;
            moved[n] = false;
        }
    }
}

// A service watching a transform hears of every move above it, even when it takes the transform off its
// list without reading it: a move that stops its walk at trees nobody looked at must not stop short of it.
TEST_F(Transforms, AWatchedTransformIsListedAgainByEveryLaterMoveAboveIt) {
    Transform& top = parent();
    Transform& leaf = game.world().createObject("Leaf", &top).transform();
    platform::ChangedTransforms changed;
    platform::TransformWatch record;
    changed.watch(leaf, record);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        top.setPosition({static_cast<float>(round), 0, 0});
        top.setPosition({static_cast<float>(round), 1, 0});
        ASSERT_EQ(changed.listed().size(), 1u);
        EXPECT_EQ(changed.listed().front(), &leaf);
        if (round % 2 == 0)
            changed.takeAll([](Transform&) {});
        else
            changed.keepOnly([](const Transform&) { return false; });
        EXPECT_TRUE(changed.empty());
    }
    changed.unwatch(leaf);
    top.setPosition({5, 0, 0});
    EXPECT_TRUE(changed.empty());
}

struct MoveCase {
    const char* name;
    // Moves something of the chain Grandparent > Parent > Child, or a second root "Other".
    void (*move)(Transform& grandparent, Transform& parent, Transform& child, Transform& other);
};
// Names the case in test listings.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldPoseAfterMove : public Transforms, public ::testing::WithParamInterface<MoveCase> {};

// A world pose read once is never served again after this transform or a parent moved.
TEST_P(WorldPoseAfterMove, FollowsTheChain) {
    Transform& grandparent = parent();
    Transform& middle = game.world().createObject("Parent", &grandparent).transform();
    middle.setLocalPosition({0, 1, 2});
    middle.setLocalRotation(Quaternion::euler(30, 0, 0));
    Transform& child = game.world().createObject("Child", &middle).transform();
    child.setLocalPosition({1, 0, 0});
    Transform& other = game.world().createObject("Other").transform();
    other.setPosition({-3, 0, 7});
    other.setRotation(Quaternion::euler(0, 0, 45));
    const Vector3 before = child.position();
    const Quaternion turnedBefore = child.rotation();
    (void)middle.position();
    GetParam().move(grandparent, middle, child, other);
    EXPECT_THAT(child.position(), VectorNear(chainPosition(child)));
    EXPECT_THAT(child.rotation(), RotationNear(chainRotation(child)));
    EXPECT_THAT(middle.position(), VectorNear(chainPosition(middle)));
    const bool moved = (child.position() - before).magnitude() > 1e-4f ||
                       std::abs(Quaternion::dot(child.rotation(), turnedBefore)) < 0.99999f;
    EXPECT_TRUE(moved) << "the case moves nothing the child follows";
}

INSTANTIATE_TEST_SUITE_P(Moves, WorldPoseAfterMove,
                         ::testing::Values(MoveCase{"grandparent placed",
                                                    [](Transform& g, Transform&, Transform&, Transform&) {
                                                        g.setPosition({4, 0, 0});
                                                    }},
                                           MoveCase{"grandparent turned",
                                                    [](Transform& g, Transform&, Transform&, Transform&) {
                                                        g.setRotation(Quaternion::euler(0, 10, 0));
                                                    }},
                                           MoveCase{"grandparent scaled",
                                                    [](Transform& g, Transform&, Transform&, Transform&) {
                                                        g.setLocalScale({1, 3, 1});
                                                    }},
                                           MoveCase{"parent moved locally",
                                                    [](Transform&, Transform& p, Transform&, Transform&) {
                                                        p.setLocalPosition({0, 0, 0});
                                                    }},
                                           MoveCase{"parent turned locally",
                                                    [](Transform&, Transform& p, Transform&, Transform&) {
                                                        p.setLocalEulerAngles({0, 0, 90});
                                                    }},
                                           MoveCase{"grandparent turned around a point",
                                                    [](Transform& g, Transform&, Transform&, Transform&) {
                                                        g.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
                                                    }},
                                           MoveCase{"parent aimed",
                                                    [](Transform&, Transform& p, Transform&, Transform&) {
                                                        p.lookAt(Vector3{9, 9, 9});
                                                    }},
                                           MoveCase{"child moved under another parent",
                                                    [](Transform&, Transform&, Transform& c, Transform& o) {
                                                        c.setParent(&o, false);
                                                    }},
                                           MoveCase{"parent moved under another root",
                                                    [](Transform&, Transform& p, Transform&, Transform& o) {
                                                        p.setParent(&o, false);
                                                    }}),
                         PrintedCaseName{});

TEST(EulerAngles, RoundTripThroughQuaternions) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 200}, {80, 270, 5}, {290, 135, 359}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::euler(e);
        EXPECT_THAT(Quaternion::euler(q.eulerAngles()), RotationNear(q));
    }
    // Straight up or down: yaw and roll fold together, the rotation survives (within the float
    // precision of the pitch read back so near the pole).
    Quaternion down = Quaternion::euler(90, 30, 0);
    EXPECT_THAT(Quaternion::euler(down.eulerAngles()), RotationNear(down, 0.05f));
    EXPECT_THAT(Quaternion::euler(0, 90, 0) * Vector3::forward(), VectorNear({1, 0, 0}));
    EXPECT_THAT(Quaternion::euler(90, 0, 0) * Vector3::forward(), VectorNear({0, -1, 0}));
}

}  // namespace
}  // namespace skraal::test
