// The pause menu placed on the night island, opened by the "Pause" button of each device through the
// default binding table; the level's own pause panel stays for its on-screen button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputBindings.h"
#include "frontend/Noct_PauseManager.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The player's devices, read through the bindings as the window's devices are.
class Devices final : public platform::InputSource {
  public:
    void poll(int, platform::Input& input) override { bindings_.apply(state, input, last_); }
    engine::DeviceState state;

  private:
    engine::InputBindings bindings_ = engine::InputBindings::defaults();
    engine::BoundValues last_;
};

class IslandPauseTest : public ::testing::Test {
  protected:
    IslandPauseTest() { game.context().input().addSource(devices); }
    ~IslandPauseTest() override { Noct_PauseManager::GamePaused = false; }
    void press(const std::string& input) {
        devices->state.held.insert(input);
        game.frames(1);
        devices->state.held.erase(input);
        game.frames(1);
    }
    bool menuShown() { return game.world().find("/Canvas/PauseMenu/Menu") != nullptr; }
    platform::Vector3 monster() { return game.world().find("Skraal")->transform().position(); }

    TestContext game;
    std::shared_ptr<Devices> devices = std::make_shared<Devices>();
};

TEST_F(IslandPauseTest, EscapeStartOrTheOnScreenButtonOpensThePauseMenuAndTheMonsterRoamsOn) {
    for (const char* input : {"key:Escape", "gamepad:start", "touch:pause"}) {
        game.context().scenes().loadNow("GamePlay");
        game.frames(30);
        ASSERT_FALSE(menuShown()) << input;
        press(input);
        EXPECT_TRUE(menuShown()) << input;
        EXPECT_TRUE(Noct_PauseManager::GamePaused) << input;
        EXPECT_EQ(game.context().time().timeScale(), 1.0f) << input;
        EXPECT_FALSE(game.world().find("/Canvas/Hud")) << input << ": the HUD hides";
        const platform::Vector3 before = monster();
        game.frames(60);
        EXPECT_NE(monster(), before) << input << ": the monster moved meanwhile";
        press(input);
        EXPECT_FALSE(menuShown()) << input;
        EXPECT_FALSE(Noct_PauseManager::GamePaused) << input;
        EXPECT_TRUE(game.world().find("/Canvas/Hud")) << input;
    }
}

TEST_F(IslandPauseTest, HoldingThePauseButtonPausesOnce) {
    game.context().scenes().loadNow("GamePlay");
    game.frames(1);
    devices->state.held.insert("key:Escape");
    game.frames(30);
    EXPECT_TRUE(menuShown());
}

// What the window's mouse capture follows: the game's cursor lock, held by the walking player and let go
// by the pause menu while time runs on.
TEST_F(IslandPauseTest, ThePauseMenuLetsGoOfTheMouseAndResumingTakesItBack) {
    platform::Input& input = game.context().input();
    game.context().scenes().loadNow("GamePlay");
    game.frames(30);
    EXPECT_TRUE(input.cursorLocked()) << "walking: the look holds the mouse";
    EXPECT_FALSE(input.cursorVisible());
    press("key:Escape");
    ASSERT_TRUE(Noct_PauseManager::GamePaused);
    EXPECT_FALSE(input.cursorLocked()) << "the pause menu needs the pointer";
    EXPECT_TRUE(input.cursorVisible());
    press("key:Escape");
    ASSERT_FALSE(Noct_PauseManager::GamePaused);
    EXPECT_TRUE(input.cursorLocked()) << "resumed: the look holds the mouse again";
    EXPECT_FALSE(input.cursorVisible());
}

}  // namespace
}  // namespace skraal::test
