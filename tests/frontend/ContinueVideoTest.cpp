// On the island: a dead player's RETRY WITH VIDEO plays a rewarded video with the game stopped, and the
// reward brings the player back with the game-over panel gone; without a video the player hears so.
#include <gtest/gtest.h>

#include "engine/ads/InstallAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "frontend/AdsManager.h"
#include "frontend/GenericPopup.h"
#include "frontend/RateUS_Popup.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Each test begins with island(), which leaves the player dead and the game-over panel up. From
// there the tests press the panel's buttons and watch the time scale, the panels and the player's
// health.
class ContinueVideoTest : public ::testing::Test {
  protected:
    // The ads service is installed before the scene loads, so it is in place when the scene's own
    // objects wake. Sixty frames let the level settle before the health drops to 0, and two more
    // let the death bring up the panel.
    void island(engine::AdsSettings settings) {
        engine::installAds(game.context(), settings);
        game.context().scenes().loadNow("GamePlay");
        game.frames(60);
        health().Health = 0;
        game.frames(2);
    }
    // Looked up anew at each call, because a retry reloads the scene and replaces the player; a
    // kept reference would dangle.
    Noct_PlayerHealth& health() { return *game.world().find("/Player")->getComponent<Noct_PlayerHealth>(); }
    bool shown(const char* path) {
        platform::GameObject* o = game.world().find(path);
        // An object that is missing, or whose parent is hidden, counts as not shown.
        return o && o->activeInHierarchy();
    }
    void pressContinue() {
        ASSERT_TRUE(game.world()
                        .find("/Canvas/pnlGameOver/btnRetryVideo")
                        ->getComponent<platform::Button>()
                        ->press());
    }
    float timeScale() { return game.world().time().timeScale(); }

    TestContext game;
};

TEST_F(ContinueVideoTest, TheRewardRevivesThePlayerAfterTheVideoWithTheGameStoppedMeanwhile) {
    // With a first setting of 1.0 a video is on hand; the tests that pass 0.0 get none.
    island({1.0, 0.5, 2.0});
    ASSERT_TRUE(shown("/Canvas/pnlGameOver"));
    ASSERT_NE(AdsManager::Instance(), nullptr) << "the island's own manager";
    pressContinue();
    EXPECT_TRUE(game.world().services().ads->isShowing());
    EXPECT_EQ(timeScale(), 0.0f);
    // Frames go on while the time scale is 0, and the video must play on through them. After 60 it
    // is still running; after 130 in all it has ended and the reward has been given.
    game.frames(60);
    EXPECT_TRUE(shown("/Canvas/pnlGameOver")) << "nothing until the video has played";
    game.frames(70);
    EXPECT_FALSE(game.world().services().ads->isShowing());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Canvas/pnlGameOver"));
    EXPECT_GT(health().Health, 0.0f);
}

TEST_F(ContinueVideoTest, WithoutAVideoThePlayerIsToldAndStaysOnTheGameOverPanel) {
    island({0.0, 0.5, 2.0});
    pressContinue();
    // Without a video the game must not be left stopped.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(shown("/AdsManager/Canvas/pnlComplete"));
    EXPECT_EQ(game.world().find("/AdsManager/Canvas/pnlComplete/Text")->getComponent<platform::Text>()->text,
              "Ad not available");
    EXPECT_TRUE(shown("/Canvas/pnlGameOver"));
}

TEST_F(ContinueVideoTest, RetryKeepsTheFirstManagerAndItsPopupsThroughTheReload) {
    island({0.0, 0.5, 2.0});
    // Both addresses are taken before the reload so that they can be compared with the instances
    // found afterwards.
    AdsManager* first = AdsManager::Instance();
    GenericPopup* popups = GenericPopup::instance.get();
    ASSERT_TRUE(game.world().find("/Canvas/pnlGameOver/btnRetry")->getComponent<platform::Button>()->press());
    game.frames(3);
    // The reloaded scene brings its own manager. Only one may remain, and the next check shows
    // that it is the first.
    EXPECT_EQ(game.world().findObjectsOfType<AdsManager>(true).size(), 1u);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(GenericPopup::instance.get(), popups) << "the copy's pop-ups never woke";
    EXPECT_EQ(RateUS_Popup::instance.get(), first->gameObject().getComponent<RateUS_Popup>());
    // No video is available in this test, so asking for one must bring up the message, which shows
    // that the surviving pop-up service still works after the reload.
    first->ShowRewardedAdd("continue", 0);
    EXPECT_TRUE(shown("/AdsManager/Canvas/pnlComplete")) << "the kept pop-up service still shows";
}

// A dead player fails the level every frame; the front end counts deaths, so the rate-us pop-up waits for
// the fourth game over and the analytics line is written once per death.
TEST_F(ContinueVideoTest, TheRateUsPopupCountsGameOversNotFramesSpentDead) {
    island({0.0, 0.5, 2.0});
    for (int death = 1; death <= 4; ++death) {
        SCOPED_TRACE(death);
        // The first death comes from island(). Later ones need a retry, time for the reloaded
        // level to settle, and a new death.
        if (death > 1) {
            ASSERT_TRUE(
                game.world().find("/Canvas/pnlGameOver/btnRetry")->getComponent<platform::Button>()->press());
            game.frames(60);
            health().Health = 0;
        }
        // Thirty frames spent dead would push a count of frames past four during the first death,
        // so the pop-up's absence until the fourth shows that deaths are counted.
        game.frames(30);
        ASSERT_TRUE(shown("/Canvas/pnlGameOver"));
        EXPECT_EQ(shown("/AdsManager/Canvas/pnlRateUs"), death == 4);
    }
    int logged = 0;
    // Looks for exactly the analytics text among all records; four deaths must leave four lines,
    // however many frames each lasted.
    for (const auto& record : game.log().records()) logged += record.text == "Ads LogEvent" ? 1 : 0;
    EXPECT_EQ(logged, 4);
}

}  // namespace
}  // namespace skraal::test
