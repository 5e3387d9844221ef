// The window losing the focus pauses the night island through the pause menu, once; getting the focus
// back leaves the menu for the player to close.
#include <gtest/gtest.h>

#include "engine/device/DeviceService.h"
#include "frontend/Noct_PauseManager.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace {

// Drives focus changes straight into the device service of a loaded island and reads the result
// from the pause flag, the menu object and the count of "Game paused" log lines. SetUp asserts
// that the menu starts hidden, so a menu seen later comes from the focus change.
struct FocusPause : ::testing::Test {
    void SetUp() override {
        game.context().scenes().loadNow("GamePlay");
        game.frames(5);
        pause = game.world().findObjectOfType<Noct_PauseManager>();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->PauseMenu);
        ASSERT_FALSE(pause->PauseMenu->activeSelf());
    }
    skraal::engine::DeviceService& device() {
        // A cast to a reference throws std::bad_cast when the world runs on another device type,
        // so the test fails instead of using a wrong object.
        return dynamic_cast<skraal::engine::DeviceService&>(game.world().device());
    }

    skraal::test::TestContext game;
    Noct_PauseManager* pause = nullptr;
};

TEST_F(FocusPause, LosingTheFocusOpensThePauseMenuOnce) {
    device().setFocus(false, game.world());
    EXPECT_FALSE(device().hasFocus());
    EXPECT_TRUE(Noct_PauseManager::GamePaused);
    EXPECT_TRUE(pause->PauseMenu->activeSelf());
    EXPECT_EQ(game.log().count("Game paused"), 1u);

    device().setFocus(true, game.world());
    // This second loss arrives with the menu still open, so the count must stay at 1.
    device().setFocus(false, game.world());
    game.frames(2);
    EXPECT_TRUE(pause->PauseMenu->activeSelf()) << "coming back does not resume; the player does";
    EXPECT_EQ(game.log().count("Game paused"), 1u) << "an open pause menu is not opened again";
}

TEST_F(FocusPause, AnUnchangedFocusTellsNoOne) {
    device().setFocus(true, game.world());
    game.frames(2);
    EXPECT_EQ(game.log().count("Game paused"), 0u);
    EXPECT_FALSE(Noct_PauseManager::GamePaused);
}

}  // namespace
