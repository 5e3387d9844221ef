// The safe building of the night island as the game ships it: the ladder at its back wall and the doorway.
#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

class SafeHouseTest : public ::testing::Test {
  protected:
    void start() {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
    }
    FirstPersonController& player() {
        return *game.world().find("Player")->getComponent<FirstPersonController>();
    }
    platform::Vector3 position() { return player().transform().position(); }
    void push(float horizontal, float vertical, bool run = false) {
        auto& input = game.context().input();
        input.setAxis("Horizontal", horizontal);
        input.setAxis("Vertical", vertical);
        input.setButton("Sprint", run);
    }
    std::string where() {
        const platform::Vector3 at = position();
        return "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
               ")";
    }

    TestContext game;
};

// The roof's top is at 3.2 and its back edge flush with the back wall at z -3.15.
TEST_F(SafeHouseTest, TheLadderLeadsOntoTheRoofAndThePlayerCanWalkOffItAgain) {
    start();
    player().transform().setPosition({-2, 1, -6});
    push(0, 1);
    bool climbed = false;
    for (int i = 0; i < 180; ++i) {
        game.frames(1);
        climbed = climbed || player().m_onLadder;
    }
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(player().m_onLadder) << where();
    EXPECT_NEAR(position().y, 4.18f, 0.05f) << "standing on the roof " << where();
    EXPECT_GT(position().z, -3.15f) << where();

    game.frames(240);
    EXPECT_NEAR(position().y, 0.98f, 0.05f) << "down on the ground again " << where();
    EXPECT_GT(position().z, 3.4f) << "off the front of the roof " << where();
    EXPECT_FLOAT_EQ(player().getComponent<Noct_PlayerHealth>()->Health, 100) << "a short drop";
}

}  // namespace
}  // namespace skraal::test
