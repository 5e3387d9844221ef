// The menu's handlers, its side buttons and the level list, on small menus built in the test.
#include <gtest/gtest.h>

#include <string>

#include "core/DebugModule.h"
#include "core/GameManager.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/MainController.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuButton.h"
#include "level/RateUsHook.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/render/MotionBlurEffect.h"
#include "tests/frontend/MenuFixture.h"

namespace skraal::test {
namespace {

class MainMenuTest : public MenuFixture {
  protected:
    MainMenu& menu() {
        auto& object = world().createObject("Menu");
        // Stays off until the fields below are assigned, because switching it on already makes the
        // menu act: it writes to the store.
        object.setActive(false);
        auto& m = object.addComponent<MainMenu>();
        m.Loading = &world().createObject("Loading", &object.transform());
        m.Loading->setActive(false);
        m.quitPnl = &world().createObject("pnlQuit", &object.transform());
        // Zero scale is the closed state from which the panel opens.
        m.quitPnl->transform().setLocalScale({0, 0, 0});
        m._CameraMotionBlur = &object.addComponent<platform::MotionBlurEffect>();
        // Starts disabled, so finding it enabled later shows that the handler switched it on.
        m._CameraMotionBlur->setEnabled(false);
        object.setActive(true);
        return m;
    }
    // The level list: k + 1 buttons, the first clickable as the scene has it, the others not.
    LevelSelectionManager& levelList(int levels, bool testMode = false, int forced = 0) {
        auto& object = world().createObject("pnlLevels");
        object.setActive(false);
        auto& list = object.addComponent<LevelSelectionManager>();
        list.rootObject = &world().createObject("Levels", &object.transform());
        for (int k = 0; k < levels; ++k)
            button("btnLevel" + std::to_string(k), list.rootObject.get()).interactable = k == 0;
        list.debugModule = &debug;
        list.isTestMode = testMode;
        list.unlockLevel = forced;
        // The buttons get their state during this call: the tests read them straight afterwards
        // without running a frame. Progress and test mode must therefore be set before it.
        object.setActive(true);
        return list;
    }
    std::vector<bool> clickable(LevelSelectionManager& list) {
        std::vector<bool> out;
        // Children come in the order they were created, so the index in the result is the level
        // number.
        for (auto* child : list.rootObject->transform().children())
            out.push_back(child->gameObject().getComponent<platform::Button>()->interactable);
        return out;
    }
    float scaleOf(platform::GameObject& o) { return o.transform().localScale().x; }

    DebugModule debug;
};

TEST_F(MainMenuTest, TheLevelButtonsAreClickableUpToTheCompletedLevels) {
    // Level k is clickable when k is at most the number completed. Six completed opens all seven
    // buttons, and nine checks that a count beyond the list does no harm.
    const struct {
        int completed;
        std::vector<bool> clickable;
    } cases[] = {
        {0, {true, false, false, false, false, false, false}},
        {3, {true, true, true, true, false, false, false}},
        {6, {true, true, true, true, true, true, true}},
        {9, {true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        store().deleteAll();
        // Zero is left unwritten, so the first case also covers a store without the key.
        if (c.completed) GameManager::instance().setCompleteLevel(c.completed);
        EXPECT_EQ(clickable(levelList(7)), c.clickable) << c.completed << " levels completed";
    }
}

TEST_F(MainMenuTest, TestModeUnlocksForThisVisitAndThenErasesTheStore) {
    // Switched on before the list is built, since the list writes its log lines while it is being
    // activated.
    debug.isShowLog = true;
    // A value that has nothing to do with levels, to show that test mode erases more than the
    // progress.
    store().setInt("Cash", 500);
    LevelSelectionManager& list = levelList(7, true, 2);
    // Unlock level 2 opens levels 0, 1 and 2, three buttons. They stay clickable although the
    // store is already erased.
    EXPECT_EQ(clickable(list), (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_FALSE(store().hasKey("levelComplete")) << "the whole store is erased";
    EXPECT_FALSE(store().hasKey("Cash"));
    EXPECT_TRUE(logged("Log Module Activate ===>2"));
    EXPECT_TRUE(logged("Log Module Activate ===>unlock level is ==>2"));
}

// Without the scene controller (a run started at the menu) the menu loads the level's scene itself.
TEST_F(MainMenuTest, ChoosingALevelStoresItAndAsksForTheDayOrTheNightIsland) {
    // Levels 5 and 6 sit on either side of the change: up to 5 the day island is chosen, from 6 on
    // the night island.
    const struct {
        int level;
        const char* scene;
    } cases[] = {{0, "GamePlay"}, {5, "GamePlay"}, {6, "GamePlayNight"}, {9, "GamePlayNight"}};
    for (const auto& c : cases) {
        // Each case starts from the same scene, as the one before it ended on an island.
        game.context().scenes().loadNow("Sample");
        auto& controllerObject = world().createObject("MainController");
        controllerObject.setActive(false);
        auto& controller = controllerObject.addComponent<MainController>();
        // With both names equal the controller has no change of scene to carry out when it is
        // switched on.
        controller.currentScene = controller.nextScene = "Sample";
        controllerObject.setActive(true);
        // Set by hand after activation, so the controller stands as if its scene were already
        // running when the menu asks for another.
        controller.scenState = MainController::eSceneState::Run;
        menu().levelSelected(c.level);
        EXPECT_EQ(GameManager::instance().getSelectedLevel(), c.level);
        // No frame has run since the choice, so this reads the request itself and not a finished
        // load.
        EXPECT_EQ(controller.nextScene, c.scene) << c.level;
        world().destroy(controllerObject);
        // The removal needs a frame; the assertion below then makes sure that the second half
        // really runs without a controller.
        game.frames(1);
        ASSERT_FALSE(MainController::mainController);

        menu().levelSelected(c.level);
        game.frames(1);
        EXPECT_EQ(scene(), c.scene) << c.level;
    }
}

// The night island may not be there yet: its load fails with a message and the menu stays.
TEST_F(MainMenuTest, PlayShowsTheOverlayAsksForAnInterstitialAndLoadsTheDayIsland) {
    game.context().scenes().loadNow("Sample");
    AdsStandIn& network = ads();
    MainMenu& m = menu();
    m.Play();
    // Checked before the next frame, because the load then replaces the scene the overlay belongs
    // to.
    EXPECT_TRUE(m.Loading->activeSelf());
    EXPECT_EQ(network.shown, 1);
    game.frames(1);
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(MainMenuTest, AFailingAdIsLoggedAndNeverBlocksPlayOrTheQuitPanel) {
    game.context().scenes().loadNow("Sample");
    ads().fail = true;
    MainMenu& m = menu();
    m.openQuitPnl();
    // The quit panel and Play log the same failure under different prefixes, so each check can be
    // met only by its own handler.
    EXPECT_TRUE(logged("Error @ quit pnl ads ==>no network"));
    // A full second, twice the time the panel needs.
    game.frames(60);
    EXPECT_FLOAT_EQ(scaleOf(*m.quitPnl), 1.0f) << "the quit panel opens all the same";
    m.Play();
    EXPECT_TRUE(logged(" Error in Ads @ play no network"));
    game.frames(1);
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(MainMenuTest, PanelsScaleInAndOutOverHalfASecond) {
    MainMenu& m = menu();
    auto& panel = world().createObject("pnlSetting");
    panel.transform().setLocalScale({0, 0, 0});
    m.OpenPnl(&panel);
    game.frames(15);  // a quarter of a second
    // 15 of 30 frames is half the way at an even pace. The tolerance of 0.05 allows about one
    // frame either way, as one frame moves the scale by 1/30, or 0.033.
    EXPECT_NEAR(scaleOf(panel), 0.5f, 0.05f);
    game.frames(16);
    EXPECT_FLOAT_EQ(scaleOf(panel), 1.0f);
    m.ClosePnl(&panel);
    game.frames(31);
    EXPECT_FLOAT_EQ(scaleOf(panel), 0.0f);
}

TEST_F(MainMenuTest, TheLevelPanelSlidesInToTheMiddleAndBackToItsPlace) {
    MainMenu& m = menu();
    m.Xpos = 40;
    auto& holder = world().createObject("Holder");
    // Moves the parent off the origin so that world and local X differ: world 0 is local -5 here.
    // With the parent at 0 a mix-up of the two would go unnoticed.
    holder.transform().setPosition({5, 0, 0});
    auto& panel = world().createObject("pnlLevels", &holder.transform());
    // Y starts at 3 to show that the slide changes X alone.
    panel.transform().setLocalPosition({20, 3, 0});
    m.levelAnimation(&panel);
    game.frames(31);
    EXPECT_FLOAT_EQ(panel.transform().position().x, 0.0f) << "world X 0";
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 3.0f);
    m.levelPnlBack(&panel);
    game.frames(31);
    // Coming back is measured in the parent's space: local 40 is world 45.
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 40.0f) << "local X = Xpos";
}

TEST_F(MainMenuTest, TheMenuArmsTheLevelIntroAndBackToTheMenuBlursForAMoment) {
    MainMenu& m = menu();
    // Written as the menu starts, with no handler called yet.
    EXPECT_EQ(store().getInt("showOnlyOnce"), 1);
    EXPECT_FALSE(m.isMainMenu);
    m.btnBacktoMainu();
    EXPECT_TRUE(m.isMainMenu);
    EXPECT_TRUE(m._CameraMotionBlur->enabled());
    game.frames(45);  // 0.75 s
    EXPECT_TRUE(m._CameraMotionBlur->enabled());
    // 51 frames in all, 0.85 s, so the blur has to end between 0.75 s and 0.85 s.
    game.frames(6);
    EXPECT_FALSE(m._CameraMotionBlur->enabled());
    EXPECT_FALSE(m.isMainMenu);
    EXPECT_TRUE(logged("disable script"));
}

TEST_F(MainMenuTest, QuitAndWebPagesGoToTheDevice) {
    MainMenu& m = menu();
    m.openUrl("https://example.org/skraal");
    // Opening a page must not be taken for leaving the game.
    EXPECT_FALSE(world().device().quitRequested());
    m.exitGame();
    EXPECT_TRUE(world().device().quitRequested());
}

// The rate-us pop-up lives on from the first scene; both rate-us buttons show its panel when it names one.
class RateUsStandIn : public platform::Behaviour, public RateUsHook {
  public:
    // Empty until a test assigns it, which gives the case of a pop-up that names no panel.
    platform::Ref<platform::GameObject> panel;
    bool CheckRateUS() override { return false; }
    platform::GameObject* popUpPanel() override { return panel.get(); }
};

TEST_F(MainMenuTest, TheRateUsButtonsShowThePopUpWhenThereIsOne) {
    MainMenu& m = menu();
    auto& side = world().createObject("Buttons").addComponent<MainMenuButton>();
    m.rateUs();
    side.OnClickRateus();  // neither finds a pop-up: nothing happens
    auto& popup = world().createObject("RateUs");
    auto& rateUs = popup.addComponent<RateUsStandIn>();
    // Must get past the missing panel without showing or touching anything.
    m.rateUs();  // a pop-up without a panel
    rateUs.panel = &world().createObject("pnlRateUs", &popup.transform());
    for (bool viaMenu : {true, false}) {
        // Hidden again for each button, so the second cannot pass on what the first one showed.
        rateUs.panel->setActive(false);
        if (viaMenu)
            m.rateUs();
        else
            side.OnClickRateus();
        EXPECT_TRUE(rateUs.panel->activeSelf())
            << (viaMenu ? "MainMenu.rateUs" : "MainMenuButton.OnClickRateus");
    }
}

TEST_F(MainMenuTest, TheSideButtonsOpenTheirPanelsAndAskForInterstitialsOnlyWhereDue) {
    auto& object = world().createObject("Buttons");
    auto& side = object.addComponent<MainMenuButton>();
    // Makes a hidden panel, so that finding it active later is the work of a click.
    auto panel = [&](const char* name) {
        auto& p = world().createObject(name);
        p.setActive(false);
        return &p;
    };
    side.popupExit = panel("popupExit");
    side.popupMoreGame = panel("popupMoreGame");
    side.popupPrivcyPolicy = panel("popupPrivcyPolicy");
    side.popupFacebook = panel("popupFacebook");
    side.popupFreeCash = panel("popupFreeCash");

    side.OnClickExit();  // no advertising manager: the panel alone
    EXPECT_TRUE(side.popupExit->activeSelf());
    side.OnClickRateus();  // no rate-us pop-up: nothing

    // Created only now, because the exit click above has to run without an advertising manager.
    AdsStandIn& network = ads();
    // Pointers to members let one loop click each button and look at the panel that belongs to it.
    const struct {
        void (MainMenuButton::*click)();
        platform::Ref<platform::GameObject> MainMenuButton::*panel;
        int interstitials;
    } cases[] = {
        {&MainMenuButton::OnClickExit, &MainMenuButton::popupExit, 1},
        {&MainMenuButton::OnClickMoreGames, &MainMenuButton::popupMoreGame, 1},
        {&MainMenuButton::OnClickPrivcyPolicy, &MainMenuButton::popupPrivcyPolicy, 0},
        {&MainMenuButton::OnclickFacebook, &MainMenuButton::popupFacebook, 0},
        {&MainMenuButton::OnClickbtnFreeCash, &MainMenuButton::popupFreeCash, 0},
    };
    for (const auto& c : cases) {
        (side.*(c.panel))->setActive(false);
        // The counter runs on through the cases, so the difference is compared: the exit click
        // brings it to 1 and the more-games click to 2, one more each time.
        const int before = network.shown;
        (side.*(c.click))();
        EXPECT_TRUE((side.*(c.panel))->activeSelf()) << (side.*(c.panel))->name();
        EXPECT_EQ(network.shown - before, c.interstitials) << (side.*(c.panel))->name();
    }
}

}  // namespace
}  // namespace skraal::test
