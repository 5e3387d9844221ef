/*
 * Checks the geometry behind the enemy's senses: the signed angle between two directions, the
 * sensor sphere in world space, and the values a target record holds when new, set, copied and
 * cleared. The first two run from tables of cases. The sensor cases build a whole enemy with
 * EnemyRig and hold the machine's answer against the static conversion, so the two can't drift
 * apart. The last tests cover a missing sphere and the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "ai/AITarget.h"
#include "ai/Noct_AIState.h"
#include "tests/ai/EnemyRig.h"

namespace skraal::test {
namespace {

using platform::Vector3;

struct AngleCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    float degrees;
};
// The test library finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

class SignedAngleTest : public ::testing::TestWithParam<AngleCase> {};

// X right, Y up, Z forward: turning from forward towards the right is positive.
TEST_P(SignedAngleTest, TheAngleIsSignedByTheTurnAboutTheUpAxis) {
    EXPECT_NEAR(Noct_AIState::FindSignedAngle(GetParam().from, GetParam().to), GetParam().degrees, 1e-3f);
}

// The sign follows the Y of the cross product from × to. Forward (0,0,1) × right (1,0,0) is
// (0,1,0), hence +90; with left, Y is -1, hence -90. The names become part of the test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Geometry, SignedAngleTest,
    ::testing::Values(AngleCase{"Equal", {0, 0, 1}, {0, 0, 1}, 0},
                      AngleCase{"ForwardToRight", {0, 0, 1}, {1, 0, 0}, 90},
                      AngleCase{"ForwardToLeft", {0, 0, 1}, {-1, 0, 0}, -90},
                      AngleCase{"MirroredRight", {0, 0, 1}, {1, 0, 1}, 45},
                      AngleCase{"MirroredLeft", {0, 0, 1}, {-1, 0, 1}, -45},
                      // No turn about the up axis at all (a cross product with Y of 0) counts as positive.
                      AngleCase{"StraightUp", {0, 0, 1}, {0, 1, 0}, 90},
                      AngleCase{"Behind", {0, 0, 1}, {0, 0, -1}, 180},
                      AngleCase{"ScaledTheSameWay", {0, 0, 2}, {0, 0, 1}, 0}),
    [](const auto& each) { return std::string(each.param.name); });

struct SphereCase {
    const char* name;
    Vector3 parentScale;
    Vector3 parentEuler;
    Vector3 center;
    float radius;
    Vector3 worldCenter;
    float worldRadius;
};
void PrintTo(const SphereCase& c, std::ostream* os) {
    *os << c.name;
}

// EnemyRig is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SensorGeometryTest : public EnemyRig, public ::testing::WithParamInterface<SphereCase> {};

// The sensor child sits at (0, 1, 0) below the enemy's root at the origin.
TEST_P(SensorGeometryTest, TheSensorSphereInWorldSpaceScalesButDoesNotTurnItsCentre) {
    const SphereCase& c = GetParam();
    // Left inactive so that scale, turn and centre are in place before activation creates the
    // machine.
    addEnemy({.sensorRadius = c.radius}, false);
    root->transform().setLocalScale(c.parentScale);
    root->transform().setEulerAngles(c.parentEuler);
    // Set in world space after the root is scaled and turned, so the sensor object stands at (0,
    // 1, 0) in each case and only the sphere's own centre shifts the result.
    sensor->transform().setPosition({0, 1, 0});
    sensor->setCenter(c.center);
    root->setActive(true);
    const Vector3 p = machine->sensorPosition();
    EXPECT_NEAR(p.x, c.worldCenter.x, 1e-4f);
    EXPECT_NEAR(p.y, c.worldCenter.y, 1e-4f);
    EXPECT_NEAR(p.z, c.worldCenter.z, 1e-4f);
    EXPECT_NEAR(machine->sensorRadius(), c.worldRadius, 1e-4f);
    Vector3 direct;
    float directRadius = 0;
    Noct_AIState::ConvertSphereColliderToWorldSpace(sensor, direct, directRadius);
    EXPECT_EQ(direct, p);
    EXPECT_EQ(directRadius, machine->sensorRadius());
}

// In the uneven case the centre (1,1,1) scales to (2,1,3), and adding (0,1,0) gives (2,2,3); the
// radius takes the largest scale, 4 * 3 = 12. In the turned case a rotated centre would land at
// (2,1,0), but (0,1,2) is expected.
INSTANTIATE_TEST_SUITE_P(
    Geometry, SensorGeometryTest,
    ::testing::Values(SphereCase{"Plain", {1, 1, 1}, {}, {0, 0, 0}, 5, {0, 1, 0}, 5},
                      SphereCase{"OffCentre", {1, 1, 1}, {}, {0, 0, 2}, 5, {0, 1, 2}, 5},
                      SphereCase{"ScaledUnevenly", {2, 1, 3}, {}, {1, 1, 1}, 4, {2, 2, 3}, 12},
                      SphereCase{
                          "TurnedCentreStaysUnturned", {1, 1, 1}, {0, 90, 0}, {0, 0, 2}, 5, {0, 1, 2}, 5}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(SensorGeometry, WithoutASphereThereIsNoPlaceAndNoReach) {
    // Values other than zero, to prove that both outputs are overwritten.
    Vector3 p{1, 2, 3};
    float r = 7;
    Noct_AIState::ConvertSphereColliderToWorldSpace(nullptr, p, r);
    EXPECT_EQ(p, Vector3::zero());
    EXPECT_EQ(r, 0.0f);
}

TEST_F(EnemyRig, AnEnemyWithoutASensorSensesFromTheOriginWithNoReach) {
    // The enemy stands away from the origin, so a fallback to its own position would fail the
    // test.
    addEnemy({.sensor = false, .position = {4, 0, 4}});
    EXPECT_EQ(machine->sensorPosition(), Vector3::zero());
    EXPECT_EQ(machine->sensorRadius(), 0.0f);
}

TEST_F(EnemyRig, ATargetRecordIsSetWithTheGameTimeAndClearedToNothingInfinitelyFar) {
    AITarget record;
    EXPECT_EQ(record.type(), AITargetType::None);
    EXPECT_EQ(record.distance(), 0.0f) << "never cleared";
    // Moves the game clock off zero; otherwise the time of a set record would look like that of a
    // cleared one.
    step(10);
    platform::Collider& collider = *addPlayer().getComponent<platform::Collider>();
    record.Set(AITargetType::Audio, &collider, {1, 2, 3}, 4);
    EXPECT_EQ(record.type(), AITargetType::Audio);
    EXPECT_EQ(record.collider(), &collider);
    EXPECT_EQ(record.position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(record.distance(), 4.0f);
    EXPECT_FLOAT_EQ(record.time(), world().time().time());
    EXPECT_GT(record.time(), 0.0f);

    AITarget copy = record;
    record.setDistance(9);
    EXPECT_EQ(copy.distance(), 4.0f) << "copies are values";

    record.Clear();
    EXPECT_EQ(record.type(), AITargetType::None);
    EXPECT_EQ(record.collider(), nullptr);
    EXPECT_EQ(record.position(), Vector3::zero());
    EXPECT_TRUE(std::isinf(record.distance()));
    EXPECT_EQ(record.time(), 0.0f);
    EXPECT_EQ(copy.collider(), &collider);
}

}  // namespace
}  // namespace skraal::test
