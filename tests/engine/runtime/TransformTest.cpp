// Transforms: local and world placement through parents with rotation and non-uniform scale.
#include <gtest/gtest.h>

#include "platform/World.h"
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
