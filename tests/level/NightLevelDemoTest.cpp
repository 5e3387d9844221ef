/*
 * Plays two recorded input demos of the night level, first through the built game binary and then
 * inside the test process. The binary runs are judged by exit status and log text, the others by
 * the player's health, safe-area flag and game-over panel at chosen frames. Those frame counts
 * belong to the demos' timing: a change to a demo, to walking speeds or to the monster can shift
 * the moments they aim at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/ScriptedInput.h"
#include "player/FirstPersonController.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/FileText.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

const std::string kDemos = SKRAAL_CONTENT_DIR "/demos/";

// The game binary plays a demo of the night level headless and returns its log.
std::string playHeadless(const std::string& demo, int frames) {
    // Holds the log, the error output and the game's data directory for this one run, so it has to
    // live until the log has been read.
    TempDir dir;
    const std::string log = dir.path() + "/run.log";
    const std::string errors = dir.path() + "/stderr";
    const std::string command = std::string(SKRAAL_BINARY_DIR) +
                                "/skraal --headless --scene GamePlay --frames " + std::to_string(frames) +
                                " --input " + kDemos + demo + " --log " + log + " --data-dir " + dir.path() +
                                " > /dev/null 2> " + errors;
    // A failing run shows what the game wrote to stderr, and the log is still returned so that the
    // caller's checks can report too.
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(errors);
    return readFile(log);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(NightLevelDemo, TheChasedPlayerWhoRunsBackInsideIsLeftAloneInTheLog) {
    const std::string log = playHeadless("monster-chase-survived.input", 1300);
    EXPECT_TRUE(contains(log, " info reached\n")) << log;
    // Has to stop the test: a missing text is found at npos, the largest position, and the order
    // check below would then pass.
    ASSERT_TRUE(contains(log, " info Player safe\n")) << log;
    EXPECT_LT(log.find(" info reached\n"), log.find(" info Player safe\n"));
    EXPECT_FALSE(contains(log, " error ")) << log;
}

TEST(NightLevelDemo, ThePlayerCaughtOutsideDiesAndRetryStartsTheLevelAgainInTheLog) {
    const std::string log = playHeadless("monster-caught-outside.input", 2200);
    EXPECT_TRUE(contains(log, "0 info completed level0\n")) << log;
    // The same message is expected again with 2101 in front of it, inside the 2200 frames played,
    // which shows that the level was started a second time.
    EXPECT_TRUE(contains(log, "2101 info completed level0\n")) << "the reloaded scene starts again\n" << log;
    EXPECT_FALSE(contains(log, "Player safe")) << log;
    EXPECT_FALSE(contains(log, " error ")) << log;
}

// The same demos played in this process, where the panels and the player's body can be looked at.
class NightLevelDemoInProcess : public ::testing::Test {
  protected:
    // The input source is added before the load so that the script is there from the first frame.
    // No frame is played here; the tests advance the game themselves.
    void play(const std::string& demo) {
        game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
            game.world(), platform::ScriptedInput::parseFile(kDemos + demo)));
        game.context().scenes().loadNow("GamePlay");
    }
    platform::GameObject& player() { return *game.world().find("Player"); }
    float health() { return player().getComponent<Noct_PlayerHealth>()->Health; }
    bool safe() { return player().getComponent<FirstPersonController>()->safeArea; }
    bool gameOverShown() { return game.world().find("/Canvas/pnlGameOver") != nullptr; }

    TestContext game;
};

// Looks in after 540, 1000, 1300 and 1500 frames: outside and unhurt, hurt, back inside, and still
// inside with health unchanged.
TEST_F(NightLevelDemoInProcess, TheChasedPlayerIsHurtOnlyUntilBackInsideTheSafeBuilding) {
    play("monster-chase-survived.input");
    game.frames(540);
    EXPECT_FALSE(safe()) << "out of the door";
    EXPECT_EQ(health(), 100.0f);
    game.frames(460);
    const float hurt = health();
    EXPECT_LT(hurt, 100.0f) << "caught and chased";
    game.frames(300);
    EXPECT_TRUE(safe());
    EXPECT_GT(health(), 50.0f);
    // Health goes on falling after the look at frame 1000, as the chase lasts until the player is
    // inside.
    EXPECT_LT(health(), hurt);
    const float inside = health();
    game.frames(200);
    EXPECT_EQ(health(), inside) << "the monster no longer hurts the player inside";
    EXPECT_FALSE(gameOverShown());
}

TEST_F(NightLevelDemoInProcess, ThePlayerCaughtOutsideDiesSeesGameOverAndRetryReloadsTheLevel) {
    play("monster-caught-outside.input");
    game.frames(2090);
    EXPECT_LE(health(), 0.0f);
    EXPECT_TRUE(gameOverShown());
    // The id is kept rather than a reference, because the reload replaces the player object;
    // player() looks up the current one at each call.
    const auto deadPlayer = player().instanceId();
    // Carries the run from frame 2090 to 2110, across the demo's retry.
    game.frames(20);
    EXPECT_NE(player().instanceId(), deadPlayer) << "a new scene";
    EXPECT_EQ(health(), 100.0f);
    EXPECT_TRUE(safe()) << "back inside the building";
    EXPECT_FALSE(gameOverShown());
    EXPECT_EQ(game.context().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace skraal::test
