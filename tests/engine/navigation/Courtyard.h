#pragma once
// The courtyard fixture scene: a 20 x 20 m ground (top at y = 0) with a 12 m wall across its middle
// (x from -6 to 6, z from -0.5 to 0.5), a separate island around (0, 0, 30) that no walk reaches, and
// the agent "Walker" at (0, 0, -5) with a stopping distance of 0.5.
#include <string>

#include "engine/navigation/DetourNavigation.h"
#include "platform/Navigation.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class Courtyard {
  public:
    Courtyard() : game_(TestContextOptions{SKRAAL_TEST_DATA}) {
        game_.context().scenes().loadNow("Courtyard");
    }

    TestContext& game() { return game_; }
    platform::World& world() { return game_.world(); }
    engine::DetourNavigation& navigation() {
        return static_cast<engine::DetourNavigation&>(world().navigation());
    }
    platform::NavMeshAgent& walker() {
        return *world().find("Walker")->getComponent<platform::NavMeshAgent>();
    }
    platform::Vector3 walkerPosition() { return world().find("Walker")->transform().position(); }

    // Runs frames until the walker stops moving along its path (at most the given number).
    void walk(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            game_.frames(1);
            if (walker().remainingDistance() <= walker().stoppingDistance &&
                walker().velocity().magnitude() < 1e-3f)
                return;
        }
    }

  private:
    TestContext game_;
};

}  // namespace skraal::test
