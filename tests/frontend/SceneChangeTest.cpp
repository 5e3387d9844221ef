// Scene changes: the scene-switch controller's states and bar, the fading loading screen, the loading
// overlay, the load trigger and the simple menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/GameSceneManager.h"
#include "frontend/Loading.h"
#include "frontend/MainController.h"
#include "frontend/Noct_LoadScene.h"
#include "frontend/Noct_LoadingScreen.h"
#include "frontend/Noct_SimpleMenu.h"
#include "frontend/Noct_UIFade.h"
#include "level/AdvertisingHook.h"
#include "platform/Audio.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using State = MainController::eSceneState;

// Scene loads whose progress and end the test sets; counts the releases and collections asked for.
class FakeScenes final : public platform::Scenes {
  public:
    // The three fields are independent: reaching a fraction of 1 does not set done, and allowing
    // activation ends nothing. A test sets each one itself.
    class Load final : public platform::SceneLoad {
      public:
        float fraction = 0;
        bool done = false;
        bool allow = true;
        float progress() const override { return fraction; }
        bool isDone() const override { return done; }
        bool allowSceneActivation() const override { return allow; }
        void setAllowSceneActivation(bool a) override { allow = a; }
    };
    // Immediate loads are ignored; only the asynchronous ones are recorded.
    void load(std::string_view) override {}
    void load(int) override {}
    // The caller and last share the same Load, so what a test writes through last is what the code
    // under test reads. Each request replaces last, and a test has to set its fields after the
    // request was made.
    std::shared_ptr<platform::SceneLoad> loadAsync(std::string_view name) override {
        requested.emplace_back(name);
        last = std::make_shared<Load>();
        return last;
    }
    // Recorded as "#" and the number, for example "#3", which keeps requests by index apart from
    // those by name.
    std::shared_ptr<platform::SceneLoad> loadAsync(int buildIndex) override {
        return loadAsync("#" + std::to_string(buildIndex));
    }
    // No load changes this, so with the fake the controller's own currentScene is what tells which
    // scene it believes is running.
    const platform::SceneInfo& activeScene() const override { return info; }
    int sceneCountInBuild() const override { return 1; }
    void unloadUnusedAssets() override { ++releases; }
    void collectGarbage() override { ++collections; }

    std::vector<std::string> requested;
    std::shared_ptr<Load> last;
    platform::SceneInfo info;
    int releases = 0;
    int collections = 0;
};

// Stands in for the advertising manager; for each interstitial asked for, notes whether the overlay it
// watches had started its load by then.
class AdsStandIn : public platform::Behaviour, public AdvertisingHook {
  public:
    platform::Ref<Loading> watched;
    // One entry per interstitial, so the vector's length also shows how often one was asked for.
    std::vector<bool> loadStartedWhenShown;
    // The Ref is tested first because the overlay destroys itself after its load and may be gone
    // by now.
    void ShowAdds() override { loadStartedWhenShown.push_back(watched && watched->a != nullptr); }
    void LogEvent(std::string_view) override {}
    bool IsRewardedAd() override { return false; }
    void ShowRewardedAdd(std::string_view, int) override {}
};

// Tests that check single states swap in FakeScenes and decide when a load ends. The others run
// the context's own scenes and look at which scene is active afterwards.
class SceneChangeTest : public ::testing::Test {
  protected:
    // Must come before the load that a test wants to steer, since it replaces the scene service;
    // fake is null until then.
    void useFakeScenes() {
        fake = &game.context().provide(&platform::Services::scenes, std::make_unique<FakeScenes>());
    }
    // The controller starts out believing that "Start" is running and loads first at once. That
    // first load takes place even when first is "Start" as well.
    MainController& controller(const std::string& first) {
        auto& object = game.world().createObject("MainController");
        object.setActive(false);
        auto& c = object.addComponent<MainController>();
        c.currentScene = "Start";
        c.nextScene = first;
        c.bg = &game.world().createObject("bg", &object.transform());
        // The bar sits on the background object, so hiding bg hides both.
        c.LoadingBar = &c.bg->addComponent<platform::Image>();
        object.setActive(true);
        return c;
    }
    // Notes the state before each frame, so entry i is the state that frame i acts on, and the
    // state left by the last frame is not in the list.
    std::vector<State> statesOver(MainController& c, int frames) {
        std::vector<State> seen;
        for (int i = 0; i < frames; ++i) {
            seen.push_back(c.scenState);
            game.frames(1);
        }
        return seen;
    }

    // Hidden and kept across loads, like the menu's.
    Loading& loadingOverlay() {
        auto& object = game.world().createObject("Loading");
        object.setActive(false);
        auto& overlay = object.addComponent<Loading>();
        overlay.loadingBar = &object.addComponent<platform::Image>();
        overlay.LoadingCounter = &object.addComponent<platform::Text>();
        // Without this the overlay would vanish with the old scene, before it could see its load
        // finish.
        game.world().keepAcrossLoads(object);
        return overlay;
    }
    AdsStandIn& adsStandIn() {
        auto& ads = game.world().createObject("Ads").addComponent<AdsStandIn>();
        game.world().keepAcrossLoads(ads.gameObject());
        return ads;
    }

    TestContext game;
    FakeScenes* fake = nullptr;
};

TEST_F(SceneChangeTest, ASwitchRunsEveryStateInTurn) {
    useFakeScenes();
    MainController& c = controller("Start");
    EXPECT_EQ(MainController::mainController.get(), &c);
    game.frames(2);  // Reset, Preload
    // The first load exists only after the Preload frame; asking for it earlier would give null.
    ASSERT_TRUE(fake->last);
    fake->last->done = true;
    // Five frames lead from a finished Load to Run; the rest show that Run is a resting state.
    game.frames(8);
    ASSERT_EQ(c.scenState, State::Run);
    MainController::Switch("Start");
    game.frames(3);
    EXPECT_EQ(c.scenState, State::Run) << "the running scene is not loaded again";

    MainController::Switch("GamePlay");
    EXPECT_EQ(c.nextScene, "GamePlay");
    game.frames(3);  // Run, Reset, Preload
    ASSERT_EQ(fake->requested.back(), "GamePlay");
    EXPECT_TRUE(c.bg->activeSelf());
    // Two frames with the load unfinished: the controller has to wait in Load.
    auto during = statesOver(c, 2);
    fake->last->done = true;
    // Setting done takes effect in the next Load frame. Unload then lasts two frames, and Postload
    // and Ready one each.
    auto after = statesOver(c, 6);
    EXPECT_EQ(during, (std::vector<State>{State::Load, State::Load}));
    EXPECT_EQ(after, (std::vector<State>{State::Load, State::Unload, State::Unload, State::Postload,
                                         State::Ready, State::Run}));
    EXPECT_FALSE(c.bg->activeSelf());
    EXPECT_EQ(c.currentScene, "GamePlay");
    // One release for the load at start-up and one for GamePlay; the refused switch to "Start"
    // added none.
    EXPECT_EQ(fake->releases, 2);
}

TEST_F(SceneChangeTest, ASteadyHalfProgressFillsTheBarInTwoFrames) {
    useFakeScenes();
    MainController& c = controller("GamePlay");
    game.frames(2);  // Reset, Preload
    ASSERT_EQ(c.scenState, State::Load);
    EXPECT_EQ(c.LoadingBar->fillAmount(), 0.0f);
    // Each frame adds the load's progress to the fill: 0 + 0.5 = 0.5, then 0.5 + 0.5 = 1.
    fake->last->fraction = 0.5f;
    game.frames(1);
    EXPECT_EQ(c.LoadingBar->fillAmount(), 0.5f);
    game.frames(1);
    EXPECT_EQ(c.LoadingBar->fillAmount(), 1.0f);
    // A full bar does not end the state. The controller leaves Load only when the load itself
    // reports done.
    EXPECT_FALSE(fake->last->done);
    EXPECT_EQ(c.scenState, State::Load);
}

TEST_F(SceneChangeTest, WithoutAControllerASwitchDoesNothingAndTheLastRequestWins) {
    // Called with no controller alive, the switch has to return quietly.
    MainController::Switch("GamePlay");
    useFakeScenes();
    MainController& c = controller("Start");
    MainController::Switch("GamePlay");
    // No frame has run since the previous request, so this one simply overwrites nextScene.
    MainController::Switch("Sample");
    EXPECT_EQ(c.nextScene, "Sample");
    // The static reference has to clear itself along with the object, or later switches would
    // reach a dead controller.
    game.world().destroy(c.gameObject());
    game.frames(1);
    EXPECT_FALSE(MainController::mainController);
}

TEST_F(SceneChangeTest, TheControllerSurvivesTheSceneItLoads) {
    game.context().scenes().loadNow("Sample");
    // Created inside Sample, so it would be lost with that scene unless it keeps itself across
    // loads.
    MainController& c = controller("GamePlay");
    // The bound of 20 frames turns a controller that hangs into a failed check instead of an
    // endless test.
    for (int i = 0; i < 20 && c.scenState != State::Run; ++i) game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
    EXPECT_EQ(c.currentScene, "GamePlay");
    EXPECT_EQ(MainController::mainController.get(), &c);
}

TEST_F(SceneChangeTest, TheLoadingScreenLetsTheSceneInOnlyWhenOpaqueThenFadesOut) {
    game.context().scenes().loadNow("Sample");
    platform::GameObject* prefab = game.context().assets().prototype("LoadingScreen");
    ASSERT_NE(prefab, nullptr);
    Noct_LoadingScreen::LoadScene("GamePlay", prefab);
    Noct_LoadingScreen& screen = *Noct_LoadingScreen::instance;
    // Starts fully clear; the old scene must stay visible until the fade covers it.
    EXPECT_EQ(screen.status->color.a, 0.0f);
    // 0.125 of alpha a frame at the default speed: 8 frames to opaque, 0.8 s.
    for (int frame = 1; frame <= 7; ++frame) {
        // After the seventh frame alpha is 7 * 0.125 = 0.875, still short of opaque, so the old
        // scene has to be running in every round.
        game.frames(1, 0.1f);
        EXPECT_EQ(game.context().scenes().activeScene().name, "Sample") << frame;
    }
    // The load is ready but held back, and the counter stays at 90% until activation is allowed.
    EXPECT_EQ(screen.status->text, "90%");
    // The eighth frame brings alpha to 1 and, within the same frame, lets the new scene in.
    game.frames(1, 0.1f);
    EXPECT_EQ(screen.status->color.a, 1.0f);
    EXPECT_EQ(screen.background->color.a, 1.0f);
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay") << "let in once opaque";
    EXPECT_EQ(Noct_LoadingScreen::instance.get(), &screen) << "kept across the load";
    // The way back mirrors the way in: seven frames leave 0.125 of alpha, and the eighth clears
    // the screen and hides it.
    game.frames(7, 0.1f);
    EXPECT_TRUE(screen.gameObject().activeSelf());
    game.frames(1, 0.1f);
    EXPECT_FALSE(screen.gameObject().activeSelf()) << "hidden once clear";
    EXPECT_EQ(screen.status->text, "100%");

    // No template is needed this time, because the hidden screen from the first load is still
    // there and is shown again.
    Noct_LoadingScreen::LoadScene("Sample", nullptr);
    EXPECT_EQ(Noct_LoadingScreen::instance.get(), &screen) << "reused";
    EXPECT_TRUE(screen.gameObject().activeSelf());
}

TEST_F(SceneChangeTest, TheLoadingScreenFadesWhileTheGameStandsStill) {
    game.context().scenes().loadNow("Sample");
    // With the scale at 0 a fade on game time would never become opaque, and the scene would never
    // be let in.
    game.context().time().setTimeScale(0);
    Noct_LoadingScreen::LoadScene("GamePlay", game.context().assets().prototype("LoadingScreen"));
    // Ten frames, two more than the eight that the fade needs.
    for (int i = 0; i < 10; ++i) game.frames(1, 0.1f);
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
}

TEST_F(SceneChangeTest, WithoutALoadingScreenTemplateTheSceneStillLoads) {
    game.context().scenes().loadNow("Sample");
    // Neither a template nor an earlier screen exists, so nothing can hold the load back: the
    // scene arrives in the next frame and the gap is logged.
    Noct_LoadingScreen::LoadScene("GamePlay", nullptr);
    game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
    EXPECT_TRUE(
        game.log().contains("loading screen: no loading screen template to show while GamePlay loads"));
}

TEST_F(SceneChangeTest, TheLoadingOverlayCountsAndGoesWhenTheLoadIsDone) {
    const std::pair<float, const char*> counters[] = {{0.0f, "0 %"},  {0.9f, "90 %"},  {0.125f, "12.5 %"},
                                                      {0.5f, "50 %"}, {1.0f, "100 %"}, {0.33333f, "33.3 %"}};
    // One decimal at most, dropped when it is zero: 0.125 gives "12.5 %", 0.33333 gives "33.3 %",
    // and 0.9 gives "90 %" in spite of float rounding.
    for (auto [progress, text] : counters) EXPECT_EQ(Loading::counterText(progress), text) << progress;

    game.context().scenes().loadNow("Sample");
    auto& ads = adsStandIn();
    Loading& overlay = loadingOverlay();
    ads.watched = &overlay;
    // The overlay destroys itself, so its end is watched through a Ref; the plain reference must
    // not be used after that.
    platform::Ref<platform::GameObject> alive = &overlay.gameObject();
    overlay.LoadLevel("GamePlay", 1.0f);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    // The counter is written by the call itself, while the load is still a second away.
    EXPECT_EQ(overlay.LoadingCounter->text, "0 %");
    // 0.9 s of a 1 s delay; the two frames that follow bring it to 1.1 s.
    game.frames(9, 0.1f);
    EXPECT_FALSE(overlay.a) << "waits its delay";
    game.frames(2, 0.1f);
    ASSERT_TRUE(overlay.a);
    // One entry, and it is true: a load by name asks for a single interstitial, after its own load
    // has begun.
    EXPECT_EQ(ads.loadStartedWhenShown, std::vector<bool>{true}) << "the interstitial follows the load";
    // Stops as soon as the overlay is gone, with five frames as the limit.
    for (int i = 0; i < 5 && alive; ++i) game.frames(1, 0.1f);
    EXPECT_FALSE(alive) << "destroyed once the scene is in";
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
}

TEST_F(SceneChangeTest, TheLoadingOverlayLoadsByBuildIndexAfterTheInterstitial) {
    game.context().scenes().loadNow("Sample");
    // Taken from the running scene, so the test does not depend on the order of scenes in the
    // build.
    const int sample = game.context().scenes().activeScene().buildIndex;
    ASSERT_GE(sample, 0);
    // The scene loaded has the same name as the one running, so the name cannot show that anything
    // happened. An object of the old scene can: it disappears with the load.
    platform::Ref<platform::GameObject> oldScene = &game.world().createObject("Sample's own");
    auto& ads = adsStandIn();
    Loading& overlay = loadingOverlay();
    ads.watched = &overlay;
    platform::Ref<platform::GameObject> alive = &overlay.gameObject();
    overlay.LoadLevel(sample, 0.5f);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    // 0.4 s of a 0.5 s delay; two more frames make it 0.6 s.
    game.frames(4, 0.1f);
    EXPECT_FALSE(overlay.a) << "waits its delay";
    game.frames(2, 0.1f);
    ASSERT_TRUE(overlay.a);
    // The reverse of a load by name: here the overlay had no load yet when the interstitial was
    // asked for.
    EXPECT_EQ(ads.loadStartedWhenShown, std::vector<bool>{false}) << "the interstitial comes first";
    for (int i = 0; i < 5 && alive; ++i) game.frames(1, 0.1f);
    EXPECT_FALSE(alive) << "destroyed once the scene is in";
    EXPECT_FALSE(oldScene) << "the scene of that index replaced the running one";
    EXPECT_EQ(game.context().scenes().activeScene().name, "Sample");
}

TEST_F(SceneChangeTest, ABuildIndexWithoutASceneLeavesTheOverlayAndTheSceneAsTheyAre) {
    game.context().scenes().loadNow("Sample");
    platform::Ref<platform::GameObject> sceneObject = &game.world().createObject("Sample's own");
    Loading& overlay = loadingOverlay();
    // Indices run from 0 to the count less one, so the count itself is the first index without a
    // scene.
    const int past = game.context().scenes().sceneCountInBuild();
    overlay.LoadLevel(past, 0.0f);
    game.frames(3, 0.1f);
    EXPECT_FALSE(overlay.a);
    // An object of the running scene is still alive, which shows that no load replaced it.
    EXPECT_TRUE(sceneObject);
    EXPECT_TRUE(game.log().contains("no scene at build index " + std::to_string(past)));
    EXPECT_EQ(overlay.LoadingCounter->text, "0 %");
}

TEST_F(SceneChangeTest, ThePlayerWalkingIntoTheTriggerLoadsItsScene) {
    auto& player = game.world().createObject("Player");
    player.setTag("Player");
    auto& manager = player.addComponent<GameSceneManager>();
    // Set before the door exists, because the door takes its LoadingPrefab from the player's
    // manager when it is created; the check below runs without a frame in between.
    manager._loadingScreen = game.context().assets().prototype("LoadingScreen");
    auto& body = player.addComponent<platform::BoxCollider>();
    auto& door = game.world().createObject("ExitDoor").addComponent<Noct_LoadScene>();
    door.SceneName = "GamePlay";
    EXPECT_EQ(door.LoadingPrefab.get(), manager._loadingScreen.get())
        << "the player's scene manager gives the screen";
    auto& stranger = game.world().createObject("Deer").addComponent<platform::BoxCollider>();
    // The trigger is called directly, so no physics step is needed. The deer lacks the Player tag
    // and must start nothing.
    door.onTriggerEnter(stranger);
    EXPECT_FALSE(Noct_LoadingScreen::instance);
    door.onTriggerEnter(body);
    ASSERT_TRUE(Noct_LoadingScreen::instance);
    // The scene comes in only after the loading screen has turned opaque, so it takes a number of
    // frames; 60 is the limit.
    for (int i = 0; i < 60 && game.context().scenes().activeScene().name != "GamePlay"; ++i) game.frames(1);
    EXPECT_EQ(game.context().scenes().activeScene().name, "GamePlay");
}

TEST_F(SceneChangeTest, TheSimpleMenuFadesItsMusicInAndOutWithPlay) {
    game.context().scenes().loadNow("Sample");
    auto& object = game.world().createObject("Menu");
    object.setActive(false);
    auto& menu = object.addComponent<Noct_SimpleMenu>();
    menu.Music = &object.addComponent<platform::AudioSource>();
    // Starts silent so that the rise can be measured from 0.
    menu.Music->volume = 0;
    auto& black = game.world().createObject("Black");
    black.addComponent<platform::CanvasGroup>().setAlpha(0);
    menu.BlackGui = &black.addComponent<Noct_UIFade>();
    menu.LoadingPrefab = game.context().assets().prototype("LoadingScreen");
    object.setActive(true);
    // The volume rises by 1 per second, so five frames of 0.1 s give 0.5.
    game.frames(5, 0.1f);
    EXPECT_FLOAT_EQ(menu.Music->volume, 0.5f);
    EXPECT_FALSE(menu.fadeOutMusic);
    // Ten more frames would add up to 1.5; the volume has to stop at 1.
    game.frames(10, 0.1f);
    EXPECT_EQ(menu.Music->volume, 1.0f) << "stays within 1";
    // The black fade is set off inside this call, as the next check runs before any frame.
    menu.Play("GamePlay");
    EXPECT_TRUE(menu.BlackGui->TextIn);
    // The music falls as fast as it rose: 1 - 2 * 0.1 = 0.8.
    game.frames(2, 0.1f);
    EXPECT_TRUE(menu.fadeOutMusic);
    EXPECT_FLOAT_EQ(menu.Music->volume, 0.8f);
    // The loading screen is already there while the music is still at 0.8, so the load does not
    // wait for silence.
    EXPECT_TRUE(Noct_LoadingScreen::instance);
}

}  // namespace
}  // namespace skraal::test
