// The night island's zombie demos played in this process at the night stage, where the zombie of the
// north route and the player can be watched frame by frame. The player steps out of the safe house onto
// the zombie's route; in one demo they stay and are killed, in the other they sprint back inside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/Noct_AIZombieStateMachine.h"
#include "engine/runtime/ScriptedInput.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

const std::string kDemos = SKRAAL_CONTENT_DIR "/demos/";

class NightZombieDemo : public ::testing::Test {
  protected:
    void play(const std::string& demo) {
        game.world().prefs().setInt("levelComplete", 6);
        game.world().prefs().setInt("currenLevel", 6);
        game.context().input().addSource(std::make_shared<platform::ScriptedInput>(
            game.world(), platform::ScriptedInput::parseFile(kDemos + demo)));
        game.context().scenes().loadNow("GamePlayNight");
    }
    Noct_AIZombieStateMachine& zombie() {
        return *game.world().find("Zombie A")->getComponent<Noct_AIZombieStateMachine>();
    }
    float health() { return game.world().find("Player")->getComponent<Noct_PlayerHealth>()->Health; }

    // Plays the frames and notes each state the zombie goes into, with the frame it went in.
    void watch(int frames) {
        for (int f = 0; f < frames; ++f) {
            game.frames(1);
            const AIStateType now = zombie()._currentStateType;
            if (states.empty() || states.back() != now) {
                states.push_back(now);
                entered.push_back(frame);
            }
            ++frame;
        }
    }

    TestContext game;
    std::vector<AIStateType> states;
    std::vector<int> entered;
    int frame = 0;
};

TEST_F(NightZombieDemo, ThePlayerWhoBreaksTheLineOfSightIsSearchedForThenLeftForThePatrol) {
    play("night-zombie-lost-sight.input");
    watch(1300);
    ASSERT_EQ(states, (std::vector<AIStateType>{AIStateType::Patrol, AIStateType::Pursuit,
                                                AIStateType::Alerted, AIStateType::Patrol}));
    // Seen on stepping onto the route, chased while in sight, never reached.
    EXPECT_GT(entered[1], 280);
    EXPECT_EQ(health(), 100.0f);
    // The zombie searches at the last place it saw the player for its listening time, then walks on.
    const float searched = static_cast<float>(entered[3] - entered[2]) / 60.0f;
    EXPECT_NEAR(searched, 10.0f, 0.5f);
    const platform::Vector3 player = game.world().find("Player")->transform().position();
    EXPECT_GT(platform::Vector3::distance(zombie().transform().position(), player), 5.0f);
}

TEST_F(NightZombieDemo, ThePlayerWhoStaysOnTheRouteIsChasedStruckAndKilled) {
    play("night-zombie-caught.input");
    watch(1500);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(std::vector<AIStateType>(states.begin(), states.begin() + 3),
              (std::vector<AIStateType>{AIStateType::Patrol, AIStateType::Pursuit, AIStateType::Attack}));
    EXPECT_LE(health(), 0.0f);
    EXPECT_NE(game.world().find("/Canvas/pnlGameOver"), nullptr);
}

}  // namespace
}  // namespace skraal::test
