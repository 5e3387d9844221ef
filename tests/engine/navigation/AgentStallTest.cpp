// Why an agent will not move is kept: off the mesh at the start or the end, or no mesh at all. A world
// without navigation says so once when an agent joins.
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "tests/engine/navigation/Courtyard.h"

namespace skraal::test {
namespace {

using engine::PlanFailure;

// Sends agents to a destination, runs two frames so that navigation can plan, and asks stallOf for
// the reason kept for that agent. The courtyard cases move one end at a time off the mesh, so the
// reason can only come from that end. The last test has no navigation service at all: there the
// agent itself refuses, and setDestination returns false at once.
TEST(AgentStall, NoneWhileTheAgentCanWalk) {
    Courtyard yard;
    yard.walker().setDestination({0, 0, 5});
    yard.game().frames(2);
    EXPECT_TRUE(yard.walker().hasPath());
    EXPECT_EQ(yard.navigation().stallOf(yard.walker()), PlanFailure::None);
}

TEST(AgentStall, ADestinationFarFromTheMeshIsAnEndOffTheMesh) {
    Courtyard yard;
    yard.walker().setDestination({100, 0, 100});
    yard.game().frames(2);
    EXPECT_FALSE(yard.walker().hasPath());
    EXPECT_EQ(yard.navigation().stallOf(yard.walker()), PlanFailure::EndOffMesh);
    EXPECT_EQ(engine::describe(PlanFailure::EndOffMesh), "the end is off the mesh");
}

TEST(AgentStall, AnAgentFarFromTheMeshIsAStartOffTheMesh) {
    Courtyard yard;
    platform::GameObject& lost = yard.world().createObject("Lost");
    lost.transform().setPosition({200, 0, 200});
    auto& agent = lost.addComponent<platform::NavMeshAgent>();
    // The same destination the walker reaches in the first test, so only the start can be at
    // fault.
    agent.setDestination({0, 0, 5});
    yard.game().frames(2);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(yard.navigation().stallOf(agent), PlanFailure::StartOffMesh);
}

TEST(AgentStall, AWorldWithoutWalkableGeometryHasNoMesh) {
    TestContext game;
    auto& agent = game.world().createObject("Walker").addComponent<platform::NavMeshAgent>();
    agent.setDestination({0, 0, 5});
    game.frames(2);
    // mesh and stallOf are reached through the Detour type. The cast checks nothing and relies on
    // TestContext seating that backend.
    auto& navigation = static_cast<engine::DetourNavigation&>(game.world().navigation());
    EXPECT_EQ(navigation.mesh(), nullptr);
    EXPECT_EQ(navigation.stallOf(agent), PlanFailure::NoMesh);
}

TEST(MissingNavigation, AnAgentSaysSoAndStaysStill) {
    platform::Context context;
    auto log = std::make_shared<platform::MemoryLogSink>();
    // The sink has to be in place before the component is added, because the refusal is logged
    // during addComponent.
    context.log().addSink(log);
    platform::GameObject& walker = context.world().createObject("Walker");
    auto& agent = walker.addComponent<platform::NavMeshAgent>();
    EXPECT_TRUE(log->contains("NavMeshAgent.onEnable refused for /Walker: no navigation service"));
    EXPECT_FALSE(agent.setDestination({1, 0, 1}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.nextPosition(), walker.transform().position());
}

}  // namespace
}  // namespace skraal::test
