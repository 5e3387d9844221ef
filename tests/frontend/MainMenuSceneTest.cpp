// The shipped menu scene as a player uses it, and the ways back to it from the level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameManager.h"
#include "frontend/MainController.h"
#include "frontend/Noct_PauseManager.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/render/Render.h"
#include "platform/ui/Text.h"
#include "tests/frontend/MenuFixture.h"

namespace skraal::test {
namespace {

// Presses the buttons of the shipped scenes by their object paths and reads the outcome from
// object scales, the store, the device and the active scene, so renaming an object in a scene
// breaks these tests. Progress and settings travel through the fixture's store: a test writes them
// before the menu opens, and opening the menu again shows what was kept. Panels scale between 0
// and 1 over half a second, which is why presses are followed by 31 frames, 30 for the movement at
// 60 frames a second and one to spare.
class MainMenuSceneTest : public MenuFixture {
  protected:
    // The flag is static and outlives the world of a test, so a test that ends while paused would
    // leave the next one paused.
    ~MainMenuSceneTest() override { Noct_PauseManager::GamePaused = false; }
    // The frame after the load lets the scene start. Calling this again stands for a later visit,
    // as the store is kept.
    void openMenu() {
        game.context().scenes().loadNow("MainMenu");
        game.frames(1);
    }
    // Reads x alone, standing for the whole scale: 0 is a closed panel or a hidden chest.
    float scaleOf(const std::string& path) { return object(path).transform().localScale().x; }
    bool anyError() {
        // Searches the log from the start of the test, so one call at the end covers the earlier
        // visits too.
        for (const auto& record : game.log().records())
            if (record.level == platform::LogLevel::Error) return true;
        return false;
    }
};

TEST_F(MainMenuSceneTest, TheMenuOpensCleanWithTheLevelsOfTheStoredProgress) {
    // One more level than completed is clickable, 0 giving 1 and 3 giving 4. At 7 the rule would
    // give 8, but the count stops at 7.
    const struct {
        int completed;
        int clickable;
    } cases[] = {{0, 1}, {3, 4}, {7, 7}};
    for (const auto& c : cases) {
        // The store is set up before the menu opens because the buttons get their state then. With
        // nothing completed no value is written, which covers a fresh store.
        store().deleteAll();
        if (c.completed) GameManager::instance().setCompleteLevel(c.completed);
        openMenu();
        int clickable = 0;
        for (auto* level : object("/Canvas/pnlLevels/Levels").transform().children())
            clickable += level->gameObject().getComponent<platform::Button>()->interactable ? 1 : 0;
        EXPECT_EQ(clickable, c.clickable) << c.completed << " completed";
    }
    EXPECT_FALSE(anyError());
    EXPECT_FALSE(world().input().cursorLocked()) << "the menu needs the pointer";
}

TEST_F(MainMenuSceneTest, TheSettingsPanelStoresAndAppliesEachChoiceAtOnce) {
    openMenu();
    press("/Canvas/pnlMain/btnSettings");
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf("/Canvas/pnlSetting"), 1.0f);
    press("/Canvas/pnlSetting/btnHigh");
    // The quality level counts from 0 while the stored value is one higher: the high setting is
    // level 2 and is stored as 3.
    EXPECT_EQ(world().render().quality().level(), 2);
    EXPECT_EQ(store().getInt("QualityValue"), 3);
    press("/Canvas/pnlSetting/btnSound");
    EXPECT_EQ(store().getInt("SOUND"), 1);
    press("/Canvas/pnlSetting/btnMusic");
    // A stored 1 stands for music switched off, as the music object going inactive shows.
    EXPECT_EQ(store().getInt("MUSIC"), 1);
    EXPECT_FALSE(object("/Music").activeSelf());
    press("/Canvas/pnlSetting/btnClose");
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf("/Canvas/pnlSetting"), 0.0f);

    openMenu();  // the next visit shows what was chosen
    EXPECT_EQ(world().render().quality().level(), 2);
    EXPECT_FALSE(object("/Music").activeSelf()) << "music stays off";
}

TEST_F(MainMenuSceneTest, TheSettingsPanelLeadsToTheComfortPage) {
    openMenu();
    EXPECT_FALSE(object("/Canvas/ComfortSettings/Page").activeSelf());
    press("/Canvas/pnlMain/btnSettings");
    game.frames(31);
    press("/Canvas/pnlSetting/btnComfort");
    // Looks at the parents as well: an active page under an inactive parent would not be visible.
    EXPECT_TRUE(object("/Canvas/ComfortSettings/Page").activeInHierarchy());
    EXPECT_FALSE(anyError());
}

// The reward chest stands beside the main buttons and comes after the panels in the canvas, so it would
// be drawn over any of them that opens across it: it stays hidden (and takes no press) from the frame a
// panel starts to open until it has closed again.
TEST_F(MainMenuSceneTest, TheRewardChestHidesWhileAPanelIsOpenOverIt) {
    // Marks the brightness step as done before the menu opens, so its first-launch screen is not
    // up during these presses.
    store().setInt("BrightnessCalibrated", 1);
    const struct {
        const char* open;
        const char* close;
    } cases[] = {
        {"/Canvas/pnlMain/btnLevels", "/Canvas/pnlLevels/btnBack"},
        {"/Canvas/pnlMain/btnSettings", "/Canvas/pnlSetting/btnClose"},
        {"/Canvas/pnlMain/btnShowroom", "/Canvas/pnlShowroom/btnClose"},
        {"/Canvas/pnlMain/btnQuit", "/Canvas/pnlQuit/btnNo"},
        {"/Canvas/pnlMain/btnExit", "/Canvas/popupExit/btnNo"},
        {"/Canvas/pnlMain/btnFreeCash", "/Canvas/FreeCashPopup/Confirm/btnNo"},
        {"/Canvas/pnlMain/btnSocial", "/Canvas/SocialPopup/btnNo"},
    };
    openMenu();
    // The chest's own scale is remembered because it must come back to 0.6, not to the 1 of an
    // open panel.
    const float placed = scaleOf("/Canvas/RewardChest");
    ASSERT_FLOAT_EQ(placed, 0.6f) << "beside the main buttons";
    for (const auto& c : cases) {
        // Adds the button's path to any failure below, since the same checks run for seven panels.
        SCOPED_TRACE(c.open);
        press(c.open);
        // After one frame the panel has hardly begun to grow, yet the chest must already be gone.
        game.frames(1);
        EXPECT_FLOAT_EQ(scaleOf("/Canvas/RewardChest"), 0.0f) << "hidden as the panel opens";
        // With the frame above this makes 31, so the panel is fully open.
        game.frames(30);
        EXPECT_FLOAT_EQ(scaleOf("/Canvas/RewardChest"), 0.0f) << "and while it is open";
        press(c.close);
        game.frames(31);
        EXPECT_FLOAT_EQ(scaleOf("/Canvas/RewardChest"), placed) << "back once it has closed";
    }
    press("/Canvas/pnlMain/btnSettings");
    game.frames(31);
    press("/Canvas/pnlSetting/btnComfort");
    // Closes the settings panel while the comfort page opened from it is still up. A chest that
    // came back whenever a panel closed would fail here.
    press("/Canvas/pnlSetting/btnClose");
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf("/Canvas/RewardChest"), 0.0f) << "the comfort page stays open over it";
    EXPECT_FALSE(anyError());
}

TEST_F(MainMenuSceneTest, TheBrightnessScreenShowsUntilThePlayerHasCalibrated) {
    openMenu();
    ASSERT_TRUE(object("/Canvas/BrightnessCalibration").activeSelf()) << "first launch";
    press("/Canvas/BrightnessCalibration/btnDone");
    // Opens the scene afresh, so the screen can stay away only because the calibration was stored.
    openMenu();
    EXPECT_FALSE(object("/Canvas/BrightnessCalibration").activeSelf()) << "once calibrated";
}

TEST_F(MainMenuSceneTest, TheShowroomOpensOnTheFirstItemAndPagesThroughTheModels) {
    openMenu();
    press("/Canvas/pnlMain/btnShowroom");
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf("/Canvas/pnlShowroom"), 1.0f);
    // Nothing is completed in this test, so the first item is open from the start while the
    // second, which needs 3 levels, cannot be selected.
    EXPECT_EQ(component<platform::Text>("/Canvas/pnlShowroom/Detail").text, "UNLOCKED");
    press("/Canvas/pnlShowroom/btnNext");
    game.frames(31);
    EXPECT_FALSE(object("/Showroom/Boat").activeSelf());
    EXPECT_TRUE(object("/Showroom/Truck").activeSelf());
    EXPECT_FALSE(component<platform::Button>("/Canvas/pnlShowroom/btnSelect").interactable)
        << "3 levels needed";
    EXPECT_FALSE(anyError());
}

TEST_F(MainMenuSceneTest, ALevelButtonStoresTheLevelAndLandsOnTheIsland) {
    // Written before the menu opens, since level 2 is clickable only with at least two levels
    // completed. Completed (3) and chosen (2) differ, so mixing them up would show in the checks
    // below.
    GameManager::instance().setCompleteLevel(3);
    openMenu();
    press("/Canvas/pnlMain/btnLevels");
    game.frames(31);
    press("/Canvas/pnlLevels/Levels/btnLevel2");
    game.frames(2);
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_EQ(GameManager::instance().getSelectedLevel(), 2);
    EXPECT_TRUE(logged("completed level3"));
}

TEST_F(MainMenuSceneTest, QuittingAsksFirstInTheQuitPanelAndTheExitPopup) {
    openMenu();
    press("/Canvas/pnlMain/btnQuit");
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf("/Canvas/pnlQuit"), 1.0f);
    press("/Canvas/pnlQuit/btnNo");
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf("/Canvas/pnlQuit"), 0.0f);

    press("/Canvas/pnlMain/btnExit");
    EXPECT_TRUE(object("/Canvas/popupExit").activeSelf());
    // One of three questions is shown; testing for membership keeps the test independent of which
    // one was picked.
    const std::set<std::string> texts = {"The boat is not finished. Leave anyway?",
                                         "Something is still out there. Go?",
                                         "The night is long. Quit the game?"};
    EXPECT_TRUE(texts.contains(component<platform::Text>("/Canvas/popupExit/Description").text));
    press("/Canvas/popupExit/btnNo");
    // Checked without running a frame: this pop-up is switched on and off, whereas the quit panel
    // above scales.
    EXPECT_FALSE(object("/Canvas/popupExit").activeSelf());
    EXPECT_FALSE(world().device().quitRequested());
    press("/Canvas/pnlMain/btnExit");
    press("/Canvas/popupExit/btnYes");
    EXPECT_TRUE(world().device().quitRequested());
}

TEST_F(MainMenuSceneTest, TheLevelsHomeButtonLandsInTheMenuWithThePointerFree) {
    game.context().scenes().loadNow("GamePlay");
    game.frames(30);
    // The cursor must really be locked first, or finding it free in the menu would prove nothing.
    ASSERT_TRUE(world().input().cursorLocked());
    object("/Level").sendMessage("pause");
    press("/Canvas/pnlPause/btnHome");
    game.frames(2);
    EXPECT_EQ(scene(), "MainMenu");
    // Leaving a paused level must not carry its time scale into the menu.
    EXPECT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_FALSE(world().input().cursorLocked());
    EXPECT_TRUE(world().input().cursorVisible());
}

TEST_F(MainMenuSceneTest, ThePauseMenuAsksBeforeQuittingAndLeadsHome) {
    game.context().scenes().loadNow("GamePlay");
    game.frames(30);
    // Pauses through the manager itself, so no input device is needed.
    component<Noct_PauseManager>("/Canvas/PauseMenu").DoPause();
    press("/Canvas/PauseMenu/Menu/btnQuit");
    EXPECT_TRUE(object("/Canvas/PauseMenu/Menu/popupExit").activeSelf())
        << "the exit pop-up, reachable from the level";
    EXPECT_FALSE(world().device().quitRequested());
    press("/Canvas/PauseMenu/Menu/popupExit/btnNo");
    EXPECT_FALSE(object("/Canvas/PauseMenu/Menu/popupExit").activeSelf());

    press("/Canvas/PauseMenu/Menu/btnHome");
    // The loading screen takes a number of frames this test does not fix, so it waits up to 180 of
    // them, three seconds, and stops as soon as the menu is there.
    for (int i = 0; i < 180 && scene() != "MainMenu"; ++i) game.frames(1);
    EXPECT_EQ(scene(), "MainMenu") << "through the loading screen";
    EXPECT_FALSE(world().input().cursorLocked());
}

// The scene controller of the first scene stays; a scene loaded without it (home, retry) does not leave
// it believing the level still runs.
TEST_F(MainMenuSceneTest, TheSceneControllerFollowsADirectLoadHome) {
    auto& object = world().createObject("MainController");
    // Kept inactive until nextScene is set, so the controller starts with the menu as its target.
    object.setActive(false);
    auto& controller = object.addComponent<MainController>();
    controller.nextScene = "MainMenu";
    object.setActive(true);
    for (int i = 0; i < 20 && scene() != "MainMenu"; ++i) game.frames(1);
    // The scene can be active before the controller has settled, hence the extra frames before its
    // state is checked.
    game.frames(5);
    ASSERT_EQ(controller.scenState, MainController::eSceneState::Run);
    press("/Canvas/pnlLevels/Levels/btnLevel0");
    for (int i = 0; i < 20 && controller.scenState != MainController::eSceneState::Run; ++i) game.frames(1);
    // Right after the press the state may still read Run, which ends the loop above at once; these
    // frames then give the load its time.
    game.frames(20);
    ASSERT_EQ(scene(), "GamePlay");

    // Goes past the controller, whose last request was GamePlay. Asking for GamePlay again must
    // still count as a change of scene.
    world().scenes().load("MainMenu");  // the level's home button
    game.frames(2);
    ASSERT_EQ(scene(), "MainMenu");
    press("/Canvas/pnlLevels/Levels/btnLevel0");
    for (int i = 0; i < 20 && scene() != "GamePlay"; ++i) game.frames(1);
    EXPECT_EQ(scene(), "GamePlay") << "the same level again";
}

}  // namespace
}  // namespace skraal::test
