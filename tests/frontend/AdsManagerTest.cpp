// The advertising manager: the consent screen of the first launch and the move to the next scene, the
// network's privacy flags, interstitials, rewarded videos and their rewards, and what the player sees
// when no ad is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/EventRelay.h"
#include "engine/ads/InstallAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "frontend/AdsManager.h"
#include "frontend/GenericPopup.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/LogSearch.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Remembers the scenes asked for by name.
class RecordingScenes final : public platform::Scenes {
  public:
    // Only notes the name and changes nothing, so the test's world and its manager stay alive
    // after a "scene change".
    void load(std::string_view name) override { loaded.emplace_back(name); }
    void load(int) override {}
    std::shared_ptr<platform::SceneLoad> loadAsync(std::string_view) override { return nullptr; }
    std::shared_ptr<platform::SceneLoad> loadAsync(int) override { return nullptr; }
    const platform::SceneInfo& activeScene() const override { return info; }
    int sceneCountInBuild() const override { return 1; }
    void unloadUnusedAssets() override {}
    void collectGarbage() override {}
    std::vector<std::string> loaded;
    platform::SceneInfo info;
};

// Counts the saved-player events the relay sends.
class SaveListener : public platform::Behaviour {
  public:
    int saves = 0;
    // Subscribing and unsubscribing are paired on enable and disable, so the relay does not keep a
    // listener that has been switched off.
    void onEnable() override { EventRelay::subscribe(*this, &SaveListener::heard); }
    void onDisable() override { EventRelay::unsubscribe(*this, &SaveListener::heard); }
    void heard(EventRelay::GameState state, platform::Behaviour&) {
        if (state == EventRelay::GameState::SavePlayer) ++saves;
    }
};

// Tests build the parts in order: network() if ads are wanted, then the stored answers, then
// manager(), which starts the manager at once. Time moves only through seconds() or frames().
class AdsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scenes = &game.context().provide(&platform::Services::scenes, std::make_unique<RecordingScenes>());
    }
    // The values matter to the timings below: with a first value of 1.0 ads are available, while
    // 0.0 leaves the network with none; ready() waits past the 0.5, and a video started with 4.0
    // is still running at 3.5 seconds and rewarded by 4.1.
    void network(engine::AdsSettings settings = {1.0, 0.5, 4.0}) {
        ads = &engine::installAds(game.context(), settings);
    }
    AdsManager& manager() {
        auto& object = game.world().createObject("AdsManager");
        // Kept inactive while its fields are filled in, so that the manager's start-up, which runs
        // on activation, already finds the next scene, the consent screen and the pop-ups.
        object.setActive(false);
        auto& m = object.addComponent<AdsManager>();
        m.nextSceneName = "MainMenu";
        consent = &game.world().createObject("AdsConsent");
        // Hidden to begin with, so a visible screen proves that the manager opened it.
        consent->setActive(false);
        m.adsConcentPopup = consent;
        popups(object);
        object.setActive(true);
        return m;
    }
    // Builds the pop-up service on the given object, in the fixture's world unless another is
    // passed. It overwrites popupPanel, so popupHeading() and popupText() read the panel made
    // last, and only while that panel's world exists.
    void popups(platform::GameObject& parent, platform::World* in = nullptr) {
        platform::World& world = in ? *in : game.world();
        auto& service = parent.addComponent<GenericPopup>();
        popupPanel = &world.createObject("pnlComplete", &parent.transform());
        Popup popup;
        // The one pop-up registered; both the congratulations and the "Sorry" message are expected
        // in its panel.
        popup.popupName = "complete";
        popup.panel = popupPanel;
        popup.heading =
            &world.createObject("Heading", &popupPanel->transform()).addComponent<platform::Text>();
        popup.description =
            &world.createObject("Text", &popupPanel->transform()).addComponent<platform::Text>();
        service.popups = {popup};
    }
    // Runs frames of a tenth of a second. Adding 0.5 rounds to the nearest count, so 4.1 gives 41
    // frames even if the float product falls slightly short of 41.
    void seconds(float s) { game.frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    std::string popupHeading() const {
        return popupPanel->transform().find("Heading")->gameObject().getComponent<platform::Text>()->text;
    }
    std::string popupText() const {
        return popupPanel->transform().find("Text")->gameObject().getComponent<platform::Text>()->text;
    }
    // A manager started with the ads loaded.
    AdsManager& ready() {
        // The network and the stored answer come before the manager: the answer keeps the consent
        // screen away, and the 0.6 seconds afterwards give the first ads time to load. Tests that
        // count from start-up must include those 0.6 seconds.
        network();
        game.world().prefs().setInt("isConsentYes", 1);
        AdsManager& m = manager();
        seconds(0.6f);
        return m;
    }
    platform::Prefs& prefs() { return game.world().prefs(); }
    float timeScale() { return game.world().time().timeScale(); }

    TestContext game;
    // Borrowed pointers into objects that the game owns. They stay null until SetUp(), network(),
    // manager() or popups() fills them in.
    RecordingScenes* scenes = nullptr;
    engine::SimulatedAdNetwork* ads = nullptr;
    platform::GameObject* consent = nullptr;
    platform::GameObject* popupPanel = nullptr;
};

TEST_F(AdsManagerTest, FirstLaunchAsksForConsentAndMovesOnOneSecondAfterTheAnswer) {
    struct Case {
        const char* button;
        void (AdsManager::*press)();
        int stored;
    };
    // Play counts as acceptance when nothing has been stored, hence its 1.
    for (const Case& c :
         {Case{"accept", &AdsManager::AcceptConsent, 1}, Case{"reject", &AdsManager::RejectConsent, 0},
          Case{"play", &AdsManager::PlayGame, 1}}) {
        SCOPED_TRACE(c.button);
        // A context of its own for each case, since an answer stored by the previous one would
        // keep the consent screen from opening.
        TestContext fresh;
        auto* recorded =
            &fresh.context().provide(&platform::Services::scenes, std::make_unique<RecordingScenes>());
        engine::installAds(fresh.context(), {1.0, 0.5, 4.0});
        auto& object = fresh.world().createObject("AdsManager");
        object.setActive(false);
        auto& m = object.addComponent<AdsManager>();
        m.nextSceneName = "MainMenu";
        auto& screen = fresh.world().createObject("AdsConsent");
        screen.setActive(false);
        m.adsConcentPopup = &screen;
        object.setActive(true);
        EXPECT_TRUE(screen.activeSelf()) << "no answer stored yet";
        // Five seconds, longer than the three after which a launch with a stored answer moves on,
        // so the manager is really waiting for the player.
        fresh.frames(50, 0.1f);
        EXPECT_TRUE(recorded->loaded.empty()) << "waits for the answer";
        (m.*c.press)();
        EXPECT_FALSE(screen.activeSelf());
        // The default of -1 tells a stored 0, a refusal, from no answer at all.
        EXPECT_EQ(fresh.world().prefs().getInt("isConsentYes", -1), c.stored);
        // 0.9 seconds after the answer nothing has been loaded; two more frames make 1.1 and cross
        // the one-second mark.
        fresh.frames(9, 0.1f);
        EXPECT_TRUE(recorded->loaded.empty());
        fresh.frames(2, 0.1f);
        EXPECT_EQ(recorded->loaded, std::vector<std::string>{"MainMenu"});
        EXPECT_TRUE(fresh.world().services().ads->privacy().consent) << "consent is told whatever the answer";
        EXPECT_FALSE(fresh.world().services().ads->privacy().ageRestricted);
        EXPECT_FALSE(fresh.world().services().ads->privacy().doNotSell);
    }
}

TEST_F(AdsManagerTest, PlayKeepsADeclinedAnswer) {
    network();
    AdsManager& m = manager();
    // Stored after the manager has started, so PlayGame() has to look at the preferences when
    // pressed. It fills in a 1 only where no answer exists and must not overwrite this 0.
    prefs().setInt("isConsentYes", 0);
    m.PlayGame();
    EXPECT_EQ(prefs().getInt("isConsentYes", -1), 0);
}

TEST_F(AdsManagerTest, ALaterLaunchShowsNoConsentScreenAndMovesOnAfterThreeSeconds) {
    network();
    // A refusal is an answer too: what keeps the screen closed is that a value is stored, not that
    // it is 1.
    prefs().setInt("isConsentYes", 0);
    manager();
    EXPECT_FALSE(consent->activeSelf());
    seconds(2.9f);
    EXPECT_TRUE(scenes->loaded.empty());
    seconds(0.2f);
    EXPECT_EQ(scenes->loaded, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(game.world().device().keepAwake());
}

TEST_F(AdsManagerTest, TheAnswerTogglesStoreWithoutClosingTheScreenAndTheButtonsReachEachOverload) {
    network();
    AdsManager& m = manager();
    // AcceptConsent has two overloads under one name. With an argument the message reaches the one
    // that only stores the value; without one, further down, it reaches the one that stores 1 and
    // closes the screen.
    ASSERT_TRUE(m.gameObject().sendMessage("AcceptConsent", 0));
    EXPECT_EQ(prefs().getInt("isConsentYes", -1), 0);
    EXPECT_TRUE(game.log().contains("concent = 0"));
    ASSERT_TRUE(m.gameObject().sendMessage("AgeUnder16", 1));
    EXPECT_EQ(prefs().getInt("isAgeUnder16", -1), 1);
    EXPECT_TRUE(game.log().contains("Age under 16 1"));
    EXPECT_TRUE(consent->activeSelf()) << "the toggles leave the screen up";
    m.gameObject().sendMessage("AcceptConsent");
    EXPECT_EQ(prefs().getInt("isConsentYes", -1), 1);
    EXPECT_FALSE(consent->activeSelf()) << "the button closes it";
    EXPECT_FALSE(logHolds(game.log(), "has an argument its receiver does not take"));
}

TEST_F(AdsManagerTest, TheBannerComesTenSecondsAfterStartUp) {
    ready();
    // With the 0.6 seconds spent in ready() this makes 9.6, just before the banner is due; the
    // next step reaches 10.2.
    seconds(9);
    EXPECT_FALSE(ads->isBannerShown());
    seconds(0.6f);
    EXPECT_TRUE(ads->isBannerShown());
    EXPECT_TRUE(game.log().contains("Banner event 1001"));
}

TEST_F(AdsManagerTest, AContinueVideoStopsTheGameAndSavesThePlayerOnceWhenTheRewardIsEarned) {
    ready();
    auto& listener = game.world().createObject("Listener").addComponent<SaveListener>();
    // Called through the AdvertisingHook interface that Instance() converts to, not through the
    // manager's own type.
    AdvertisingHook& hook = *AdsManager::Instance();
    hook.ShowRewardedAdd("continue", 0);
    EXPECT_EQ(timeScale(), 0.0f) << "stopped while the video plays";
    // The game's time scale is 0 here, yet the video has to go on and finish: ad timing must not
    // depend on scaled time, or the game would never restart.
    seconds(3.5f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(listener.saves, 0);
    seconds(0.6f);
    EXPECT_EQ(listener.saves, 1) << "saved when earned";
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(game.log().contains("Rewarded video event 2001"));
    EXPECT_TRUE(game.log().contains("Rewarded video event 1002"));
    // Keeps running past the end of the video, to catch a second save made by a later event.
    seconds(2);
    EXPECT_EQ(listener.saves, 1) << "closing saves nothing more";
}

TEST_F(AdsManagerTest, AVideoClosedEarlyRestartsTheGameAndGrantsNothing) {
    AdsManager& m = ready();
    // Compared with its value before the video, so the test does not depend on the starting
    // balance.
    const int cash = Constants::Cash();
    m.ShowRewardedAdd("cash", 40);
    ASSERT_EQ(timeScale(), 0.0f);
    // Closes the video before any time has passed, so the reward has not been earned.
    ads->closeShowing();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(Constants::Cash(), cash);
    EXPECT_FALSE(popupPanel->activeSelf());
}

TEST_F(AdsManagerTest, EachRewardTypePaysWhatItShould) {
    struct Case {
        const char* type;
        int reward;
        int cash;
        int coins;
        const char* text;
    };
    AdsManager& m = ready();
    // "cashandgold" pays a fixed 300 cash and 50 coins: the rewards 1 and 999 give the same
    // result. An empty text means that the case does not check the pop-up.
    for (const Case& c :
         {Case{"cash", 40, 40, 0, "40 cash has been added"}, Case{"gold", 7, 0, 7, "7 coins have been added"},
          Case{"cashandgold", 1, 300, 50, ""}, Case{"cashandgold", 999, 300, 50, ""}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.reward));
        // The balances and the panel are reset for each case, so neither an earlier payment nor a
        // pop-up left open can make a later case pass.
        prefs().setInt("Cash", 100);
        prefs().setInt("Coins", 5);
        popupPanel->setActive(false);
        m.ShowRewardedAdd(c.type, c.reward);
        seconds(4.1f);
        EXPECT_EQ(prefs().getInt("Cash", 0), 100 + c.cash);
        EXPECT_EQ(prefs().getInt("Coins", 0), 5 + c.coins);
        if (*c.text) {
            EXPECT_TRUE(popupPanel->activeSelf());
            EXPECT_EQ(popupHeading(), "Congratulations");
            EXPECT_EQ(popupText(), c.text);
        }
        // Gives the network time to load the next video; without the pause the following case
        // could find none ready.
        seconds(0.6f);
    }
}

TEST_F(AdsManagerTest, NoVideoSaysSorryAndLeavesTheGameRunning) {
    for (bool withNetwork : {true, false}) {
        SCOPED_TRACE(withNetwork ? "the network has nothing" : "no network at all");
        TestContext run;
        if (withNetwork) engine::installAds(run.context(), {0.0, 0.5, 4.0});
        auto& object = run.world().createObject("AdsManager");
        object.setActive(false);
        auto& m = object.addComponent<AdsManager>();
        m.nextSceneName = "";
        // The panel must live in this run's own world, not in the fixture's, which takes no part
        // here.
        popups(object, &run.world());
        object.setActive(true);
        // Two seconds are ample for an ad to load, so its absence is not a matter of asking too
        // soon.
        run.frames(20, 0.1f);
        m.ShowRewardedAdd("continue", 0);
        // The game may be stopped only once a video really starts: with none showing, no closing
        // event would come to set the time scale back to 1.
        EXPECT_EQ(run.world().time().timeScale(), 1.0f);
        EXPECT_TRUE(popupPanel->activeSelf());
        EXPECT_EQ(popupHeading(), "Sorry");
        EXPECT_EQ(popupText(), "Ad not available");
        m.ShowAdds();
        EXPECT_TRUE(run.log().contains("Interstitial not loaded"));
        // A different method from ShowRewardedAdd, despite the name: it returns whether a video
        // could be shown.
        EXPECT_FALSE(m.ShowRewardedAd("cash", 10)) << "the free-cash video is not there either";
    }
}

TEST_F(AdsManagerTest, AnInterstitialStopsTheGameUntilItCloses) {
    AdsManager& m = ready();
    m.ShowAdds();
    EXPECT_EQ(timeScale(), 0.0f);
    // An interstitial runs as long as a video does here, so 4.1 seconds take it past its end.
    seconds(4.1f);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(game.log().contains("Interstitial event 1002"));
}

TEST_F(AdsManagerTest, ASecondManagerLeavesTheFirstInCharge) {
    AdsManager& first = ready();
    auto& again = game.world().createObject("AdsManager");
    // The name is set after the component is added but before a frame runs, in time for any
    // start-up that would use it.
    again.addComponent<AdsManager>().nextSceneName = "Elsewhere";
    game.frames(1);
    EXPECT_EQ(AdsManager::Instance(), &first);
    // Longer than the three-second wait before a scene change, so a second manager that had taken
    // over would have asked for "Elsewhere" by now.
    seconds(4);
    EXPECT_EQ(std::count(scenes->loaded.begin(), scenes->loaded.end(), "Elsewhere"), 0);
}

TEST_F(AdsManagerTest, ThePrivacyPageOpensThroughTheDevice) {
    AdsManager& m = ready();
    m.privacyPolicy();
    // The address is taken from the manager itself, so the test holds whatever page is configured.
    EXPECT_TRUE(game.log().contains("opening \"" + m.privacyPolicyAddress + "\""));
}

// Runs outside the fixture, with the real scene service instead of the recording one, so the
// objects, bindings and scene names in the game's data are tested together with the manager.
TEST(OpeningScene, AsksOnTheFirstLaunchAndGoesOnToTheMenu) {
    TestContext game;
    engine::installAds(game.context(), {1.0, 0.5, 4.0});
    game.context().scenes().loadNow("Opening");
    platform::GameObject* screen = game.world().find("/Canvas/AdsConsent");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeSelf());
    ASSERT_NE(GenericPopup::instance.get(), nullptr) << "the pop-up service comes with the manager";
    auto* accept = game.world().find("/Canvas/AdsConsent/btnAccept")->getComponent<platform::Button>();
    // Pressed through the button rather than by calling AcceptConsent(), so the stored 1 also
    // proves that the scene binds the button to the manager.
    ASSERT_TRUE(accept->press());
    EXPECT_EQ(game.world().prefs().getInt("isConsentYes", -1), 1);
    game.frames(70);
    EXPECT_TRUE(game.log().contains("Loading next scene MainMenu"));
    EXPECT_EQ(game.context().scenes().activeScene().name, "MainMenu");
    // Loading "MainMenu" replaces the scene that held the manager, so it must have been kept alive
    // through the change.
    EXPECT_NE(AdsManager::Instance(), nullptr) << "the manager stays across the scene change";
}

}  // namespace
}  // namespace skraal::test
