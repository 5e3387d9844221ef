/*
 * Walks objects in and out of a trigger volume that carries a GameOver and checks which
 * level-state events come out. A listener subscribed to the event relay writes down each state
 * with its sender, and the tests read that record after stepping the physics. Entries are counted
 * per walker, so the record is emptied before each case.
 */
#include "level/GameOver.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/EventRelay.h"
#include "tests/level/TriggerWalk.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using GameState = EventRelay::GameState;

// Writes down every level-state event with its sender.
class StateListener : public platform::Behaviour {
  public:
    struct Heard {
        GameState state;
        platform::Behaviour* sender;
    };
    std::vector<Heard> heard;
    // Paired with onDisable on the same method, so the listener is subscribed just while it is
    // enabled.
    void onEnable() override { EventRelay::subscribe(*this, &StateListener::hear); }
    void onDisable() override { EventRelay::unsubscribe(*this, &StateListener::hear); }
    void hear(GameState state, platform::Behaviour& sender) { heard.push_back({state, &sender}); }
};

class GameOverTest : public ::testing::Test {
  protected:
    GameOverTest() {
        auto& world = game.world();
        listener = &world.createObject("Listener").addComponent<StateListener>();
        gameOver = &makeTriggerVolume(world, "Cliff").addComponent<GameOver>();
        physicsSteps(game);
    }

    TestContext game;
    StateListener* listener;
    GameOver* gameOver;
};

TEST_F(GameOverTest, AnythingEnteringRaisesTheConfiguredStateOncePerEntry) {
    // Tag, layer and state change together, yet the expected state is the configured one in each
    // row: neither tag nor layer filters the entry.
    const struct {
        const char* tag;
        int layer;
        GameState state;
    } cases[] = {
        {"Player", 0, GameState::LeveFailed},
        {"Untagged", 0, GameState::LevelFailWithCrash},
        {"Enemy", 9, GameState::LevelFailedWithChallan},
    };
    for (const auto& c : cases) {
        listener->heard.clear();
        gameOver->state = c.state;
        auto& walker = makeWalker(game.world(), "Walker", c.tag);
        walker.setLayer(c.layer);
        walkTo(game, walker, {0, 0, 0});
        physicsSteps(game, 3);
        ASSERT_EQ(listener->heard.size(), 1u) << c.tag << ": staying inside raises nothing more";
        EXPECT_EQ(listener->heard[0].state, c.state) << c.tag;
        EXPECT_EQ(listener->heard[0].sender, gameOver) << c.tag;

        // Position 3 is outside the volume, so coming back is a second entry: 1 + 1 = 2 events.
        walkTo(game, walker, {3, 0, 0});
        walkTo(game, walker, {0, 0, 0});
        EXPECT_EQ(listener->heard.size(), 2u) << c.tag << ": every entry raises again";
        // Removed so that the next case meets its own walker alone.
        game.world().destroy(walker);
        physicsSteps(game);
    }
}

}  // namespace
}  // namespace skraal::test
