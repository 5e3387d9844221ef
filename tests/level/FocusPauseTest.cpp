// The window losing the focus pauses the night island through its pause panel, once; getting the
// focus back leaves the panel for the player to close.
#include <gtest/gtest.h>

#include "engine/device/DeviceService.h"
#include "level/UIController.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace {

TEST(FocusPause, LosingTheFocusOpensThePausePanelOnce) {
    skraal::test::TestContext game;
    game.context().scenes().loadNow("GamePlay");
    game.frames(5);
    // The cast to a reference throws std::bad_cast if the world's device is of another type, so
    // the test cannot go on with the wrong object.
    auto& device = dynamic_cast<skraal::engine::DeviceService&>(game.world().device());
    auto* level = game.world().findObjectOfType<UIController>();
    ASSERT_NE(level, nullptr);
    platform::GameObject* panel = level->pnlPause.get();
    ASSERT_NE(panel, nullptr);
    // If the panel were open already, finding it open after the focus loss would prove nothing.
    ASSERT_FALSE(panel->activeSelf());

    device.setFocus(false, game.world());
    EXPECT_FALSE(device.hasFocus());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 0.0f);
    EXPECT_EQ(game.log().count("Game paused"), 1u);

    // The panel is still open when the focus goes a second time, so the log count must stay at 1.
    device.setFocus(true, game.world());
    device.setFocus(false, game.world());
    game.frames(2);
    EXPECT_TRUE(panel->activeSelf()) << "coming back does not resume; the player does";
    EXPECT_EQ(game.log().count("Game paused"), 1u) << "an open pause panel is not opened again";
}

TEST(FocusPause, AnUnchangedFocusTellsNoOne) {
    skraal::test::TestContext game;
    game.context().scenes().loadNow("GamePlay");
    game.frames(5);
    auto& device = dynamic_cast<skraal::engine::DeviceService&>(game.world().device());
    // Counts as unchanged because the device already has the focus when the level starts.
    device.setFocus(true, game.world());
    game.frames(2);
    // Looks for both traces a pause leaves in the test above: the log line and a time scale of 0.
    EXPECT_EQ(game.log().count("Game paused"), 0u);
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 1.0f);
}

}  // namespace
