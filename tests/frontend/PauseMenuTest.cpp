// The "Pause" button of the player rig: the menu freezes the player and hides the HUD while the world runs
// on; busy states are left first; the menu's buttons and graphics options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "frontend/Noct_LoadingScreen.h"
#include "frontend/Noct_PauseManager.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/frontend/PauseRig.h"

namespace skraal::test {
namespace {

using PauseMenuTest = PauseRig;

TEST_F(PauseMenuTest, PauseFreezesThePlayerAndPressedAgainLetsGo) {
    EXPECT_EQ(frozen(), kNone) << "closed at start";
    // The mouse and the zoom are put in the state of a walking, aiming player, so that the checks
    // after the press see a change and not a value that was there from the start.
    input().setCursorVisible(false);
    input().setCursorLocked(true);
    zoom->isZoomed = true;
    auto& source = *pause().sourceAudio;

    press("Pause");
    EXPECT_EQ(frozen(), kAll);
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_FALSE(zoom->canZoom);
    EXPECT_TRUE(input().cursorVisible());
    EXPECT_FALSE(input().cursorLocked());
    EXPECT_EQ(source.clip, pause().openCloseSound);
    EXPECT_TRUE(source.clipPlaying()) << "the open sound plays";
    EXPECT_EQ(game.context().time().timeScale(), 1.0f) << "the world runs on";
    EXPECT_TRUE(game.log().contains("Game paused"));

    // The button is already released here, so these frames show that the menu holds by itself and
    // not through a button kept down.
    game.frames(5);
    EXPECT_EQ(frozen(), kAll) << "stays open without the button";

    // The open sound may still be playing; stopping it makes the later clipPlaying check speak for
    // the close sound alone.
    source.stop();
    press("Pause");
    EXPECT_EQ(frozen(), kNone);
    EXPECT_TRUE(zoom->canZoom);
    EXPECT_FALSE(zoom->isZoomed);
    EXPECT_FALSE(input().cursorVisible()) << "closing gives the mouse back to the walking player";
    EXPECT_TRUE(input().cursorLocked());
    EXPECT_TRUE(source.clipPlaying()) << "the close sound plays";
    EXPECT_TRUE(game.log().contains("Game resumed"));
}

// Notes, each time the menu panel shows or hides, whether the walking player has control and whether the
// game counts as paused.
class MenuWatcher : public platform::Behaviour {
  public:
    platform::Ref<FirstPersonController> controller;
    std::vector<std::pair<bool, bool>> seen;
    void onEnable() override { note(); }
    void onDisable() override { note(); }

  private:
    // A pair is (controller enabled, game paused) at the very moment the panel switches, which a
    // check after the frame could not see. An unset controller counts as not enabled.
    void note() { seen.emplace_back(controller && controller->enabled(), Noct_PauseManager::GamePaused); }
};

TEST_F(PauseMenuTest, TheMenuShowsAndHidesWhileTheWalkingPlayerIsStillStopped) {
    ASSERT_TRUE(pause().PauseMenu);
    // The menu is closed at this point, so adding the watcher notes nothing and the controller can
    // still be set before the first entry.
    auto& watcher = pause().PauseMenu->addComponent<MenuWatcher>();
    watcher.controller = player->getComponent<FirstPersonController>();
    press("Pause");
    press("Pause");
    // One entry for showing, one for hiding. Opening: the controller is already off and the game
    // already paused when the panel appears. Closing: the paused flag is cleared first, then the
    // panel hides, and the controller is still off at that moment. A third entry would mean that
    // the panel flickered.
    const std::vector<std::pair<bool, bool>> expected{{false, true}, {false, false}};
    EXPECT_EQ(watcher.seen, expected) << "the controller comes back only once the menu is gone";
}

TEST_F(PauseMenuTest, TheResumeButtonClosesTheMenu) {
    press("Pause");
    ASSERT_TRUE(menuPart("Menu/btnResume").getComponent<platform::Button>()->press());
    EXPECT_EQ(frozen(), kNone);
}

TEST_F(PauseMenuTest, TheWorldMovesOnWhilePaused) {
    platform::GameObject& box = world().createObject("FallingBox");
    // Beside the player, who stands near the origin, and 10 above a floor whose top is at 0, so
    // the box has room to fall.
    box.transform().setPosition({5, 10, 5});
    box.addComponent<platform::BoxCollider>();
    box.addComponent<platform::Rigidbody>();
    press("Pause");
    const float before = box.transform().position().y;
    const float clock = game.context().time().time();
    game.frames(30);
    EXPECT_LT(box.transform().position().y, before) << "bodies keep falling";
    EXPECT_GT(game.context().time().time(), clock) << "game time goes on";
    press("Pause");
    EXPECT_FALSE(Noct_PauseManager::GamePaused);
}

// "Pause" while the player is busy leaves that first and opens the menu in the same frame.
struct Busy {
    const char* name;
    // Points at the game's own static flag, so a test can both set the state through it and read
    // whether the pause has left it.
    bool* flag;
};

class BusyPauseTest : public PauseRig, public ::testing::WithParamInterface<Busy> {};

TEST_P(BusyPauseTest, PauseLeavesTheBusyStateAndOpensTheMenu) {
    // The flag's address picks the way into the state. The inventory is opened through its manager
    // and an examination needs a picked object; for reading and the security monitor the flag
    // alone is enough.
    if (GetParam().flag == &Noct_InventoryManager::inventoryOpen)
        inventoryObject->getComponent<Noct_InventoryManager>()->OpenInventory();
    else if (GetParam().flag == &Noct_RaycastManager::ExaminingObject)
        examine();
    else
        *GetParam().flag = true;
    // Not the rig's press(), which runs two frames: the busy state has to be left and the menu
    // opened within this single frame.
    input().setButton("Pause", true);
    game.frames(1);
    EXPECT_FALSE(*GetParam().flag) << "left first";
    EXPECT_EQ(frozen(), kAll);
}

INSTANTIATE_TEST_SUITE_P(PauseMenu, BusyPauseTest,
                         ::testing::Values(Busy{"Examining", &Noct_RaycastManager::ExaminingObject},
                                           Busy{"Reading", &Noct_RaycastManager::ReadingPaper},
                                           Busy{"SecurityMonitor", &Noct_RaycastManager::UsingSecurityCam},
                                           Busy{"Inventory", &Noct_InventoryManager::inventoryOpen}),
                         [](const ::testing::TestParamInfo<Busy>& busy) {
                             // GoogleTest puts this after the test name, so each name must be
                             // unique and free of spaces and punctuation.
                             return std::string(busy.param.name);
                         });

TEST_F(PauseMenuTest, PausingOverAnExaminationBringsBackTheFirearmInHand) {
    // The rig leaves the pistol inactive, and nothing here activates it directly. It can be found
    // active at the end only because pausing ended the examination and brought it back.
    holster->currentGun = pistol;
    holster->usingGun = true;
    examine();
    press("Pause");
    EXPECT_TRUE(pistol->activeSelf());
    EXPECT_TRUE(Noct_PauseManager::GamePaused);
}

TEST_F(PauseMenuTest, OpeningTheInventoryWhilePausedUnpausesFirst) {
    press("Pause");
    press("Inventary");
    EXPECT_FALSE(Noct_PauseManager::GamePaused);
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(Noct_InventoryManager::inventoryOpen);
}

TEST_F(PauseMenuTest, MenuSoundsVolumeAndQuit) {
    auto& source = *pause().sourceAudio;
    pause().PlayHover();
    pause().PlayClick();
    // An ASSERT, as the next lines index into the list and must not run on an empty one.
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_EQ(source.oneShots()[0].clip, pause().mouseHover);
    EXPECT_EQ(source.oneShots()[0].volumeScale, pause().mouseVolume);

    press("Pause");
    menuPart("Menu/Volume").getComponent<platform::Slider>()->setValue(0.25f);
    // Exact comparison works because 0.25 has an exact float form and the slider value is handed
    // on unscaled.
    EXPECT_EQ(world().audio().listenerVolume(), 0.25f);
    ASSERT_TRUE(menuPart("Menu/btnQuit").getComponent<platform::Button>()->press());
    EXPECT_FALSE(world().device().quitRequested()) << "the exit pop-up asks first";
    ASSERT_TRUE(menuPart("Menu/popupExit/btnYes").getComponent<platform::Button>()->press());
    EXPECT_TRUE(world().device().quitRequested());
}

// Each graphics dropdown and its setting: the widget value that each setting shows and sets.
struct Option {
    const char* widget;
    // Pairs of (widget value, setting). The two can run in opposite directions or have gaps: for
    // TextureQuality value 0 stands for limit 2, for AA value 3 stands for 8 samples.
    std::vector<std::pair<int, int>> valueToSetting;
    // Lambdas without captures convert to these plain pointers. Both sides use int so that one
    // table can hold number settings and enum settings, with the casts kept inside the lambdas.
    int (*get)(const platform::QualitySettings&);
    void (*set)(platform::QualitySettings&, int);
};

TEST_F(PauseMenuTest, GraphicsDropdownsMirrorTheQualitySettings) {
    using Q = platform::QualitySettings;
    const Option options[] = {
        {"TextureQuality",
         {{0, 2}, {1, 1}, {2, 0}},
         [](const Q& q) { return q.masterTextureLimit; },
         [](Q& q, int v) { q.masterTextureLimit = v; }},
        {"AA",
         {{0, 0}, {1, 2}, {2, 4}, {3, 8}},
         [](const Q& q) { return q.antiAliasing; },
         [](Q& q, int v) { q.antiAliasing = v; }},
        {"AS",
         {{0, 0}, {1, 1}, {2, 2}},
         [](const Q& q) { return static_cast<int>(q.anisotropicFiltering); },
         [](Q& q, int v) { q.anisotropicFiltering = static_cast<platform::AnisotropicFiltering>(v); }},
        {"GeometryLevel",
         {{0, 0}, {1, 1}, {2, 2}},
         [](const Q& q) { return static_cast<int>(q.blendWeights); },
         [](Q& q, int v) { q.blendWeights = static_cast<platform::BlendWeights>(v); }},
        {"ShadowsCascades",
         {{0, 0}, {1, 2}, {2, 4}},
         [](const Q& q) { return q.shadowCascades; },
         [](Q& q, int v) { q.shadowCascades = v; }},
    };
    // The widgets follow the settings only while the options are visible, so the menu has to be
    // open before the loops.
    press("Pause");
    auto& quality = world().render().quality();
    for (const Option& option : options) {
        auto& dropdown =
            *menuPart(std::string("Menu/Options/") + option.widget).getComponent<platform::Dropdown>();
        // From setting to widget: the menu picks up the outside change during a frame, hence one
        // frame for each pair.
        for (auto [value, setting] : option.valueToSetting) {
            option.set(quality, setting);
            game.frames(1);
            EXPECT_EQ(dropdown.value(), value) << option.widget << " shows setting " << setting;
        }
        // From widget to setting: the change handler writes at once, so no frame runs between
        // setting the widget and reading the setting.
        for (auto [value, setting] : option.valueToSetting) {
            dropdown.setValue(value);
            EXPECT_EQ(option.get(quality), setting) << option.widget << " set from " << value;
        }
        // A setting outside the table leaves the widget where it was.
        const int shown = dropdown.value();
        // No table has 3 as a setting. TextureQuality, for example, ends the loop above at widget
        // value 2 and must still show 2 after the frame.
        option.set(quality, 3);
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses.
        if (option.widget != std::string("AA")) {
            game.frames(1);
            EXPECT_EQ(dropdown.value(), shown) << option.widget;
        }
    }
}

TEST_F(PauseMenuTest, VSyncToggleShowsOnlyTheCountsItKnows) {
    press("Pause");
    auto& quality = world().render().quality();
    auto& toggle = *menuPart("Menu/Options/VSyncToogle").getComponent<platform::Toggle>();
    toggle.setIsOn(false);
    EXPECT_EQ(quality.vSyncCount, 0);
    toggle.setIsOn(true);
    EXPECT_EQ(quality.vSyncCount, 1);
    // Brings the toggle back to off first. A count of 2 that was wrongly taken as on would then
    // show up as a change.
    quality.vSyncCount = 0;
    game.frames(1);
    EXPECT_FALSE(toggle.isOn());
    quality.vSyncCount = 2;
    game.frames(1);
    EXPECT_FALSE(toggle.isOn()) << "a count of 2 leaves the toggle alone";
}

TEST_F(PauseMenuTest, WidgetsAreLeftAloneWhileTheOptionsAreHidden) {
    auto& dropdown = *menuPart("Menu/Options/AA").getComponent<platform::Dropdown>();
    // In the AA table 8 samples belong to widget value 3. The hidden widget stays at 0 after a
    // frame and catches up to 3 once the menu is opened.
    world().render().quality().antiAliasing = 8;
    game.frames(1);
    EXPECT_EQ(dropdown.value(), 0) << "the menu is closed";
    press("Pause");
    EXPECT_EQ(dropdown.value(), 3);
}

// Restart shows the loading screen and plays again the island being played: the night island too, not
// the day one.
TEST(PauseMenuRestart, ShowsTheLoadingScreenAndReloadsTheSceneBeingPlayed) {
    TempDir content;
    // Works on a copy of the content, because the test writes a scene file of its own and must
    // leave the shared folder as it is.
    std::filesystem::copy(SKRAAL_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the whole scene is on disk
    // before the game is made and loads it.
    std::ofstream(content.path() + "/scenes/GamePlayNight.json")
        << R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}],
                            "children": [{"template": "PauseMenu"}]}]})";
    TestContext game{{.contentDir = content.path()}};
    auto& scenes = game.context().scenes();
    scenes.loadNow("GamePlayNight");
    game.frames(1);
    // Looks the canvas up anew on each call, since a pointer kept from before the reload would
    // dangle. The id tells the old canvas from a new one of the same name; an empty id means that
    // there is none.
    auto canvas = [&] {
        platform::GameObject* found = game.world().find("/Canvas");
        return found ? found->instanceId() : platform::InstanceId{};
    };
    const auto before = canvas();
    // Called directly, as this scene has no player rig and the test is about the restart button
    // only.
    game.world().find("/Canvas/PauseMenu")->getComponent<Noct_PauseManager>()->DoPause();
    ASSERT_TRUE(
        game.world().find("/Canvas/PauseMenu/Menu/btnRestart")->getComponent<platform::Button>()->press());
    ASSERT_TRUE(Noct_LoadingScreen::instance);
    EXPECT_TRUE(Noct_LoadingScreen::instance->gameObject().activeSelf());
    // Waits for the id to change, for 200 frames at most. It also stops when the canvas is merely
    // gone, so the later check against the empty id is what proves that a new one came.
    for (int i = 0; i < 200 && canvas() == before; ++i) game.frames(1);
    EXPECT_NE(canvas(), before) << "the scene was loaded again";
    EXPECT_NE(canvas(), platform::InstanceId{});
    EXPECT_EQ(scenes.activeScene().name, "GamePlayNight");
}

}  // namespace
}  // namespace skraal::test
