// The pause button of the night island, pressed on each device through the default binding table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputBindings.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The player's devices, read through the bindings as the window's devices are.
class Devices final : public platform::InputSource {
  public:
    // The held inputs in state are turned into axes and buttons on each poll, so a test changes
    // only state and then runs a frame. The same last_ goes into each apply call and so carries
    // over from one poll to the next.
    void poll(int, platform::Input& input) override { bindings_.apply(state, input, last_); }
    engine::DeviceState state;

  private:
    engine::InputBindings bindings_ = engine::InputBindings::defaults();
    engine::BoundValues last_;
};

class PauseButtonTest : public ::testing::Test {
  protected:
    PauseButtonTest() { game.context().input().addSource(devices); }
    void start() {
        game.context().scenes().loadNow("GamePlay");
        game.frames(1);
    }
    // A press takes two frames, one with the input held and one with it let go. Without the second
    // frame, two presses in a row would look like one long hold, which pauses only once.
    void press(const std::string& input) {
        devices->state.held.insert(input);
        game.frames(1);
        devices->state.held.erase(input);
        game.frames(1);
    }
    // Relies on find passing over inactive objects: a hidden panel gives null, so this tells shown
    // from hidden and not present from absent.
    bool pausePanelShown() { return game.world().find("/Canvas/pnlPause") != nullptr; }
    float timeScale() { return game.context().time().timeScale(); }

    TestContext game;
    std::shared_ptr<Devices> devices = std::make_shared<Devices>();
};

TEST_F(PauseButtonTest, EscapeStartOrTheOnScreenButtonOpensThePausePanelAndPressedAgainClosesIt) {
    for (const char* input : {"key:Escape", "gamepad:start", "touch:pause"}) {
        // The scene is loaded anew for each input, so each round begins with the panel closed.
        start();
        ASSERT_FALSE(pausePanelShown()) << input;
        press(input);
        EXPECT_TRUE(pausePanelShown()) << input;
        EXPECT_EQ(timeScale(), 0.0f) << input;
        EXPECT_TRUE(game.log().contains("Game paused")) << input;
        press(input);
        EXPECT_FALSE(pausePanelShown()) << input;
        EXPECT_EQ(timeScale(), 1.0f) << input;
    }
}

TEST_F(PauseButtonTest, HoldingThePauseButtonPausesOnce) {
    start();
    devices->state.held.insert("key:Escape");
    // Thirty is even: if each held frame counted as a press, the panel would toggle back to closed
    // and the checks below would fail.
    game.frames(30);
    EXPECT_TRUE(pausePanelShown());
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(PauseButtonTest, OverTheGameOverOrLevelCompletePanelThePauseButtonDoesNothing) {
    for (const char* panel : {"pnlGameOver", "pnlLevelComplete"}) {
        start();
        // The panels start hidden, so they are reached through the canvas.
        game.world().find("/Canvas")->transform().find(panel)->gameObject().setActive(true);
        // Time is stopped by hand, so a press that resumed the game would show as a scale of 1.
        game.context().time().setTimeScale(0);
        press("key:Escape");
        // A first press that opened the pause panel could be undone by the second, which is why
        // the time scale and the log are checked as well as the panel.
        press("key:Escape");
        EXPECT_FALSE(pausePanelShown()) << panel;
        EXPECT_EQ(timeScale(), 0.0f) << panel << ": time stays stopped";
        EXPECT_FALSE(game.log().contains("Game paused")) << panel;
    }
}

}  // namespace
}  // namespace skraal::test
