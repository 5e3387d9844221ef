// An agent reaches its navigation only through the Navigation interface: any backend seated in the
// context serves it, by the handle that backend hands out.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Context.h"
#include "platform/Navigation.h"

namespace skraal::test {
namespace {

using platform::AgentHandle;
using platform::Vector3;

// Seats a backend that writes down the calls it gets and checks that an agent reaches it with the
// handles it gave out. Adding the component creates the agent, the agent's methods pass on its
// handle, and disabling it destroys the agent. The test then compares the whole list of calls,
// order included.
class RecordingNavigation final : public platform::Navigation {
  public:
    std::vector<std::string> calls;
    bool samplePosition(Vector3, platform::NavMeshHit&, float) override { return false; }
    bool calculatePath(Vector3, Vector3, platform::NavMeshPath&) override { return false; }
    AgentHandle createAgent(platform::NavMeshAgent& agent) override {
        calls.push_back("create " + agent.name());
        return AgentHandle(++made_);
    }
    void destroyAgent(AgentHandle agent) override {
        calls.push_back("destroy " + std::to_string(agent.value()));
    }
    void setAgentDestination(AgentHandle agent, Vector3 target) override {
        calls.push_back("destination " + std::to_string(agent.value()));
        destination_ = target;
    }
    void resetAgentPath(AgentHandle agent) override {
        calls.push_back("reset " + std::to_string(agent.value()));
    }
    bool warpAgent(AgentHandle, Vector3) override { return true; }
    void setAgentVelocity(AgentHandle, Vector3) override {}
    platform::NavMeshAgentState agentState(AgentHandle) const override {
        platform::NavMeshAgentState state;
        state.destination = destination_;
        // Reported as true every time, so when hasPath turns false after disabling, the answer
        // comes from the agent and not from here.
        state.hasPath = true;
        return state;
    }

  private:
    // Raised before use, so the first handle is 41.
    std::uintptr_t made_ = 40;
    Vector3 destination_{};
};

TEST(AnotherNavigationBackend, ServesAnAgentByItsOwnHandles) {
    platform::Context context;
    // Has to come before addComponent, which already asks for the agent. The context takes
    // ownership; the reference only serves to read the calls.
    auto& navigation =
        context.provide(&platform::Services::navigation, std::make_unique<RecordingNavigation>());
    platform::GameObject& walker = context.world().createObject("Walker");
    auto& agent = walker.addComponent<platform::NavMeshAgent>();
    EXPECT_TRUE(agent.setDestination({1, 0, 2}));
    EXPECT_EQ(agent.destination(), Vector3(1, 0, 2));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.warp({0, 0, 0}));
    agent.resetPath();
    agent.setEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(navigation.calls,
              (std::vector<std::string>{"create Walker", "destination 41", "reset 41", "destroy 41"}));
}

}  // namespace
}  // namespace skraal::test
