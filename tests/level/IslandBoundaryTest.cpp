// The night island's edge: the player cannot walk off it, and whoever gets below the world anyway dies
// there and fails the level, as a deadly fall does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/runtime/ScriptedInput.h"
#include "platform/Input.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class IslandBoundaryTest : public ::testing::Test {
  protected:
    void start() {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
    }
    platform::GameObject& player() { return *game.world().find("Player"); }
    platform::Vector3 position() { return player().transform().position(); }
    float health() { return player().getComponent<Noct_PlayerHealth>()->Health; }
    bool gameOverShown() { return game.world().find("/Canvas/pnlGameOver") != nullptr; }
    void walk(float horizontal, float vertical, int frames) {
        auto& input = game.context().input();
        input.setAxis("Horizontal", horizontal);
        input.setAxis("Vertical", vertical);
        input.setButton("Sprint", true);
        game.frames(frames);
        input.setAxis("Horizontal", 0);
        input.setAxis("Vertical", 0);
        input.setButton("Sprint", false);
    }

    TestContext game;
};

// The island's grass ends at 60 on every side; the shore runs on to -69 in the south.
TEST_F(IslandBoundaryTest, RunningAtTheEdgeOnEverySideStopsThePlayerOnTheIsland) {
    const struct {
        const char* side;
        platform::Vector3 from;
        float horizontal, vertical;
    } cases[] = {
        {"north", {10, 1, 52}, 0, 1},      {"east", {52, 1, 10}, 1, 0},
        {"west", {-52, 1, -10}, -1, 0},    {"south shore", {10, 1, -68.3f}, 0, -1},
        {"north-east", {52, 1, 52}, 1, 1},
    };
    for (const auto& c : cases) {
        start();
        player().transform().setPosition(c.from);
        walk(c.horizontal, c.vertical, 240);
        const platform::Vector3 at = position();
        EXPECT_GT(at.y, 0.5f) << c.side << ": standing, not falling";
        EXPECT_LT(std::abs(at.x), 60.0f) << c.side;
        EXPECT_LT(at.z, 60.0f) << c.side;
        EXPECT_GT(at.z, -69.0f) << c.side;
        EXPECT_FALSE(gameOverShown()) << c.side;
    }
}

TEST_F(IslandBoundaryTest, FallingBelowTheWorldKillsThePlayerAndFailsTheLevel) {
    start();
    // Out over the open sea, past the island's hills: nothing below but the abyss.
    player().transform().setPosition({150, 1, 0});
    for (int i = 0; i < 300 && !gameOverShown(); ++i) game.frames(1);
    EXPECT_TRUE(gameOverShown()) << "the player is at " << position().y;
    EXPECT_LE(health(), 0.0f);
    EXPECT_GT(position().y, -60.0f) << "caught soon after leaving the world";
}

// content/demos/island-edge.input: out of the door, then a run east until the edge stops the player.
TEST_F(IslandBoundaryTest, TheEdgeDemoEndsWithThePlayerStandingAtTheEasternEdge) {
    game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
        game.world(), platform::ScriptedInput::parseFile(SKRAAL_CONTENT_DIR "/demos/island-edge.input")));
    game.context().scenes().loadNow("GamePlay");
    game.frames(1000);
    const platform::Vector3 at = position();
    EXPECT_GT(at.x, 58.0f) << "ran all the way";
    EXPECT_LT(at.x, 60.0f);
    EXPECT_GT(at.y, 0.5f);
    EXPECT_FALSE(gameOverShown());
}

}  // namespace
}  // namespace skraal::test
