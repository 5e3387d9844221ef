// Bad arguments at the physics entries: refused with one warning naming the entry, the caller and the
// value, and a neutral result; a call repeated every frame does not repeat the warning.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

// A pair of layers with one outside 0..31, and the end of the warning, which must name the
// offending layer.
struct LayerCase {
    const char* what;
    int layerA;
    int layerB;
    const char* refusal;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.what;
}

class LayerRefusal : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerRefusal, LeavesTheMatrixAloneAndSaysSoOnce) {
    TestContext game;
    platform::Physics& physics = game.world().physics();
    const LayerCase& c = GetParam();
    // Three identical calls, so that a count of one below shows the repeats are kept out of the
    // log.
    for (int i = 0; i < 3; ++i) physics.ignoreLayerCollision(c.layerA, c.layerB);
    // The query refuses the same pair too: it answers false and logs a warning under its own name,
    // counted separately below.
    EXPECT_FALSE(physics.getIgnoreLayerCollision(c.layerA, c.layerB));
    // A bad index must not land on some valid pair, so all 32 * 32 = 1024 entries are looked at.
    for (int layer = 0; layer < 32; ++layer)
        for (int other = 0; other < 32; ++other) ASSERT_FALSE(physics.getIgnoreLayerCollision(layer, other));
    EXPECT_EQ(game.log().count(std::string("Physics.ignoreLayerCollision refused: ") + c.refusal), 1u);
    EXPECT_EQ(game.log().count(std::string("Physics.getIgnoreLayerCollision refused: ") + c.refusal), 1u);
}

// -1 and 32 are the nearest values outside the range, one tried in each argument position.
const LayerCase kLayerCases[] = {
    {"BelowZero", -1, 0, "layer -1 is outside 0..31"},
    {"PastTheLast", 0, 32, "layer 32 is outside 0..31"},
    {"FarOut", 40, 3, "layer 40 is outside 0..31"},
};
// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Physics, LayerRefusal, ::testing::ValuesIn(kLayerCases),
                         [](const auto& c) { return std::string(c.param.what); });

TEST(RadiusRefusal, CastsWithANegativeRadiusFindNothing) {
    TestContext game;
    makeBox(game.world(), "Wall", {0, 0, 5}, {4, 4, 1});
    platform::Physics& physics = game.world().physics();
    platform::RaycastHit hit;
    // The same cast with a good radius goes first: it shows the wall is in reach and fills hit,
    // which the refused cast must then clear.
    ASSERT_TRUE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, -0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, nullptr);
    ASSERT_EQ(physics.overlapSphere({0, 0, 5}, 1.0f).size(), 1u);
    EXPECT_TRUE(physics.overlapSphere({0, 0, 5}, -1.0f).empty());
    // A second refused call with the same radius, for which the count below must stay at one.
    physics.overlapSphere({0, 0, 5}, -1.0f);
    EXPECT_EQ(game.log().count("Physics.sphereCast refused: radius -0.500000 is not a size"), 1u);
    EXPECT_EQ(game.log().count("Physics.overlapSphere refused: radius -1.000000 is not a size"), 1u);
}

TEST(RadiusRefusal, ACollidersNegativeRadiusKeepsTheOneItHad) {
    TestContext game;
    platform::GameObject& o = game.world().createObject("Ball");
    auto& sphere = o.addComponent<platform::SphereCollider>();
    sphere.setRadius(2.0f);
    sphere.setRadius(-1.0f);
    EXPECT_EQ(sphere.radius(), 2.0f);
    auto& capsule = o.addComponent<platform::CapsuleCollider>();
    capsule.setRadius(-0.25f);
    // No radius was set on this capsule before, so 0.5 is the one it starts with; the same goes
    // for the controller below.
    EXPECT_EQ(capsule.radius(), 0.5f);
    auto& mover = game.world().createObject("Mover").addComponent<platform::CharacterController>();
    mover.setRadius(-3.0f);
    EXPECT_EQ(mover.radius(), 0.5f);
    EXPECT_TRUE(
        game.log().contains("SphereCollider.setRadius refused for /Ball: radius -1.000000 is not a size"));
    EXPECT_TRUE(
        game.log().contains("CapsuleCollider.setRadius refused for /Ball: radius -0.250000 is not a size"));
    EXPECT_TRUE(game.log().contains(
        "CharacterController.setRadius refused for /Mover: radius -3.000000 is not a size"));
}

// A world without a physics service: its components stay out of a simulation and say so.
TEST(MissingPhysics, ComponentsStayOutOfTheSimulationWithAWarning) {
    platform::Context context;
    auto log = std::make_shared<platform::MemoryLogSink>();
    // The sink goes in before the components exist, so that the warnings from enabling them are
    // caught.
    context.log().addSink(log);
    platform::GameObject& crate = context.world().createObject("Crate");
    auto& box = crate.addComponent<platform::BoxCollider>();
    auto& body = crate.addComponent<platform::Rigidbody>();
    body.setVelocity({1, 2, 3});
    context.runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    // Gravity over two simulated frames would have lowered y, so an exact match shows that nothing
    // stepped the body.
    EXPECT_EQ(body.velocity(), Vector3(1, 2, 3));
    EXPECT_EQ(body.position(), crate.transform().position());
    EXPECT_TRUE(log->contains("Collider.onEnable refused for /Crate: no physics service"));
    EXPECT_TRUE(log->contains("Rigidbody.onEnable refused for /Crate: no physics service"));
}

}  // namespace
}  // namespace skraal::test
