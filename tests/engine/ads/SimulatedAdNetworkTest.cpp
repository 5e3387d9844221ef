// The simulated advertising network: its settings file, loads by fill rate and delay, the full-screen
// panel and the events of each way an ad ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/ads/AdsSettings.h"
#include "engine/ads/InstallAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "tests/support/LogSearch.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::AdEvent;
using platform::AdFormat;

// A value on the edge of its range is taken, as the load delay of 0 shows, while anything outside
// a range is refused with a ContentError. The second argument of parse is only a name for the
// message; the JSON itself comes from the first.
TEST(AdsSettings, ReadsBoundedValuesAndRefusesTheRestNamingTheFile) {
    const auto s = engine::AdsSettings::parse(
        R"({"fillRate": 0.25, "loadDelaySeconds": 0, "showSeconds": 3})", "a.json");
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.loadDelaySeconds, 0);
    EXPECT_DOUBLE_EQ(s.showSeconds, 3);
    struct Bad {
        const char* text;
        const char* reason;
    };
    // The refused texts cover a wrong root type, numbers outside their range on either side, a
    // string in place of a number, and a key that differs from a real one only in case, so keys
    // are matched exactly. For the cut-off "{" only the file name before the colon is expected,
    // which leaves the JSON parser free in its wording.
    for (const Bad& bad :
         std::vector<Bad>{{"[1]", "expected an object"},
                          {R"({"fillRate": 1.5})", "\"fillRate\": expected a number from 0 to 1"},
                          {R"({"fillRate": "all"})", "\"fillRate\": expected a number"},
                          {R"({"loadDelaySeconds": -1})", "\"loadDelaySeconds\": expected"},
                          {R"({"showSeconds": 0})", "\"showSeconds\": expected a number from 0.5"},
                          {R"({"fillrate": 1})", "unknown setting \"fillrate\""},
                          {"{", "a.json: "}}) {
        try {
            engine::AdsSettings::parse(bad.text, "a.json");
            // Reached only when parse returns normally. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << bad.text << " was taken";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(bad.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AdsSettings, ABadFileIsSaidInTheLogAndTheDefaultsServe) {
    TestContext game;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file. That has to happen before installAds, since the settings are read there.
    std::ofstream(game.dataDir() + "/ads.json") << R"({"fillRate": -3})";
    engine::SimulatedAdNetwork& network = engine::installAds(game.context());
    EXPECT_DOUBLE_EQ(network.settings().fillRate, 1.0);
    EXPECT_TRUE(logHolds(game.log(), "ad settings refused")) << "the refusal names the file";
    EXPECT_TRUE(logHolds(game.log(), "ads.json"));
}

// A settings file the system cannot even look at (a link to itself) is no missing file: it is said.
TEST(AdsSettings, AFileThatCannotBeLookedAtIsSaidInTheLog) {
    TestContext game;
    const std::string file = game.dataDir() + "/ads.json";
    // The link's target is relative to the folder of the link, so "ads.json" leads back to itself
    // and following it ends in the system error quoted below.
    std::filesystem::create_symlink("ads.json", file);
    engine::SimulatedAdNetwork& network = engine::installAds(game.context());
    EXPECT_DOUBLE_EQ(network.settings().fillRate, 1.0);
    EXPECT_TRUE(logHolds(game.log(), file + ": cannot be read (Too many levels of symbolic links)"));
}

// Gives the tests below a network with settings handed over directly, so no file is read. A test
// calls install first, because network is null until then, and afterwards reads the events in the
// order in which they were raised.
class NetworkTest : public ::testing::Test {
  protected:
    // The braces in the tests fill the settings in the order fill rate, load delay, show time:
    // {1.0, 2.0, 5.0} fills each request, loads after two seconds and plays for five. The
    // callbacks are set before initialize is called, so no event is missed.
    engine::SimulatedAdNetwork& install(engine::AdsSettings settings) {
        network = &engine::installAds(game.context(), settings);
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo})
            network->setEventCallback(f, [this, f](AdEvent e, const std::string&) {
                events.push_back({f, e});
            });
        return *network;
    }
    // Runs frames of a tenth of a second. The added half rounds to the nearest count, because a
    // float product can land just below a whole number and the cast would then drop a frame: 0.6
    // becomes 6.5 and gives 6 frames.
    void seconds(float s) { game.frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    // Null while no panel stands in the world, which is how the tests see that no ad covers the
    // screen.
    platform::GameObject* panel() { return game.world().find("AdPanel"); }

    TestContext game;
    engine::SimulatedAdNetwork* network = nullptr;
    std::vector<std::pair<AdFormat, AdEvent>> events;
};

TEST_F(NetworkTest, NothingLoadsBeforeStartUpAndEverythingAfterTheDelayAtFullFill) {
    install({1.0, 2.0, 5.0});
    // Three seconds are longer than the load delay, so a delay counted from installation would
    // already have passed. The count starts at initialize: nothing is there after 1.5 seconds and
    // all formats are after 2.1.
    seconds(3);
    EXPECT_FALSE(network->isLoaded(AdFormat::RewardedVideo)) << "not initialised yet";
    network->initialize({});
    seconds(1.5f);
    EXPECT_FALSE(network->isLoaded(AdFormat::Interstitial));
    seconds(0.6f);
    EXPECT_TRUE(network->isLoaded(AdFormat::Interstitial));
    EXPECT_TRUE(network->isLoaded(AdFormat::RewardedVideo));
    EXPECT_TRUE(network->isLoaded(AdFormat::Banner));
    EXPECT_TRUE(network->isLegacyVideoReady());
}

TEST_F(NetworkTest, LoadsRunOnRealTimeWhileTheGameIsStopped) {
    install({1.0, 1.0, 5.0});
    network->initialize({});
    // At time scale 0 the scaled game time stands still, so the load can finish only if its delay
    // is counted in unscaled time.
    game.world().time().setTimeScale(0);
    seconds(1.2f);
    EXPECT_TRUE(network->isLoaded(AdFormat::RewardedVideo));
}

TEST_F(NetworkTest, AtZeroFillNothingEverLoadsAndAShowReportsAnError) {
    install({0.0, 0.5, 5.0});
    network->initialize({});
    // Thirty seconds are sixty times the load delay, enough for many empty tries.
    seconds(30);
    EXPECT_FALSE(network->isLoaded(AdFormat::Interstitial));
    EXPECT_FALSE(network->isLegacyVideoReady());
    network->showRewardedVideo();
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(panel(), nullptr);
    // The single event is the error of the refused show. The empty loads before it raised none of
    // their own.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(AdFormat::RewardedVideo, AdEvent::Error));
    network->showBanner();
    EXPECT_FALSE(network->isBannerShown());
    EXPECT_EQ(events.back(), std::make_pair(AdFormat::Banner, AdEvent::Error));
}

TEST_F(NetworkTest, APartialFillIsTheSameForTheSameSeedAndRetriesUntilFilled) {
    // Plays twelve seconds in a context of its own, since the seed is given when the context is
    // built, and notes once a second whether the interstitial is loaded.
    auto loadedAfter = [](std::uint64_t seed) {
        TestContextOptions o;
        o.seed = seed;
        TestContext run(o);
        engine::SimulatedAdNetwork& n = engine::installAds(run.context(), {0.3, 1.0, 5.0});
        n.initialize({});
        std::vector<bool> seen;
        for (int second = 0; second < 12; ++second) {
            run.frames(10, 0.1f);
            seen.push_back(n.isLoaded(AdFormat::Interstitial));
        }
        return seen;
    };
    const auto a = loadedAfter(7);
    EXPECT_EQ(a, loadedAfter(7));
    bool notYet = false, later = false;
    // Looks for a seed whose first sample is empty and whose last is loaded. The later flag can
    // turn true only when notYet does or already has, so the search ends at the first such seed
    // and otherwise after seed 39.
    for (std::uint64_t seed = 1; seed < 40 && !(notYet && later); ++seed) {
        const auto run = loadedAfter(seed);
        notYet = notYet || !run.front();
        later = later || (!run.front() && run.back());
    }
    EXPECT_TRUE(notYet) << "some seed leaves the first load empty";
    EXPECT_TRUE(later) << "an empty load is tried again";
}

TEST_F(NetworkTest, AVideoPlayedToItsEndEarnsItsRewardThenClosesAndLoadsAgain) {
    install({1.0, 1.0, 4.0});
    network->initialize({});
    seconds(1.1f);
    network->showRewardedVideo();
    ASSERT_TRUE(network->isShowing());
    ASSERT_NE(panel(), nullptr) << "a full-screen panel";
    EXPECT_NE(game.world().find("/AdPanel/btnClose"), nullptr);
    EXPECT_FALSE(network->isLoaded(AdFormat::RewardedVideo)) << "a shown ad is used up";
    EXPECT_EQ(events, (std::vector<std::pair<AdFormat, AdEvent>>{{AdFormat::RewardedVideo, AdEvent::Shown}}));
    // Stopping the scaled time shows that the running ad counts real time as well: it is still up
    // after 3.5 of its 4 seconds and gone after 4.1. The reward has to come before the close, so
    // that a game may settle it while the ad is ending.
    game.world().time().setTimeScale(0);
    seconds(3.5f);
    EXPECT_TRUE(network->isShowing()) << "plays its four seconds of real time";
    seconds(0.6f);
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(events,
              (std::vector<std::pair<AdFormat, AdEvent>>{{AdFormat::RewardedVideo, AdEvent::Shown},
                                                         {AdFormat::RewardedVideo, AdEvent::RewardEarned},
                                                         {AdFormat::RewardedVideo, AdEvent::Closed}}));
    // One more frame is run before the panel is looked up, so it need not vanish within the same
    // frame as the close.
    game.frames(1);
    EXPECT_EQ(panel(), nullptr);
    seconds(1.1f);
    EXPECT_TRUE(network->isLoaded(AdFormat::RewardedVideo));
}

TEST_F(NetworkTest, TheCloseButtonEndsAVideoEarlyWithoutItsReward) {
    install({1.0, 0.0, 5.0});
    network->initialize({});
    // With a delay of 0 a single frame is enough to load.
    game.frames(1);
    network->showRewardedVideo();
    seconds(1);
    auto* close = game.world().find("/AdPanel/btnClose")->getComponent<platform::Button>();
    // The press takes effect at once: the next line finds the ad closed without another frame. One
    // of its five seconds has been played.
    ASSERT_TRUE(close->press());
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(events.back(), std::make_pair(AdFormat::RewardedVideo, AdEvent::Closed));
    // Goes through the whole list, since a reward raised before the close would not be the last
    // event.
    for (const auto& e : events) EXPECT_NE(e.second, AdEvent::RewardEarned);
}

TEST_F(NetworkTest, OneFullScreenAdAtATime) {
    install({1.0, 0.0, 5.0});
    network->initialize({});
    game.frames(1);
    network->showInterstitial();
    // The interstitial still holds the screen. The refused video reports an error but is not used
    // up, unlike an ad that was really shown.
    network->showRewardedVideo();
    EXPECT_EQ(events.back(), std::make_pair(AdFormat::RewardedVideo, AdEvent::Error));
    EXPECT_TRUE(network->isLoaded(AdFormat::RewardedVideo)) << "the refused video is still there";
}

}  // namespace
}  // namespace skraal::test
