// Transforms: local and world placement through parents with rotation and non-uniform scale.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void expectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_LT(Quaternion::angle(a, b), 0.01f);
}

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
    expectNear(child.position(), {1, 2, 1});
    expectNear(p.forward(), {1, 0, 0});
    expectNear(p.right(), {0, 0, -1});
    child.setLocalPosition({0, 0, 4});
    expectNear(child.position(), {3, 2, 3});
    expectNear(child.lossyScale(), {2, 1, 0.5f});
}

TEST_F(Transforms, WorldAndLocalRoundTrip) {
    Transform& p = parent();
    Transform& child = game.world().createObject("Child", &p).transform();
    const Vector3 world{-4, 7, 0.25f};
    const Quaternion turn = Quaternion::euler(10, 20, 30);
    child.setPosition(world);
    child.setRotation(turn);
    expectNear(child.position(), world);
    expectSameRotation(child.rotation(), turn);
    expectNear(p.inverseTransformPoint(p.transformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
    expectNear(p.transformPoint(child.localPosition()), world);
    expectNear(p.inverseTransformDirection(p.transformDirection({0, 0, 1})), {0, 0, 1});
    // Directions ignore scale, vectors do not.
    expectNear(p.transformDirection({1, 0, 0}), {0, 0, -1});
    expectNear(p.transformVector({1, 0, 0}), {0, 0, -2});
}

TEST_F(Transforms, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform& p = parent();
    Transform& a = game.world().createObject("A").transform();
    a.setPosition({5, 5, 5});
    a.setRotation(Quaternion::euler(0, 45, 0));
    a.setParent(&p);
    expectNear(a.position(), {5, 5, 5});
    expectSameRotation(a.rotation(), Quaternion::euler(0, 45, 0));
    EXPECT_EQ(a.parent(), &p);
    EXPECT_EQ(p.childCount(), 1);

    Transform& b = game.world().createObject("B").transform();
    b.setLocalPosition({0, 0, 4});
    b.setParent(&p, false);
    expectNear(b.localPosition(), {0, 0, 4});
    expectNear(b.position(), {3, 2, 3});

    a.setParent(nullptr);
    expectNear(a.position(), {5, 5, 5});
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
    expectNear(t.forward(), Vector3{3, 4, 0}.normalized());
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
        expectSameRotation(Quaternion::euler(q.eulerAngles()), q);
    }
    // Straight up or down: yaw and roll fold together, the rotation survives.
    Quaternion down = Quaternion::euler(90, 30, 0);
    expectSameRotation(Quaternion::euler(down.eulerAngles()), down);
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
}

}  // namespace
}  // namespace skraal::test
