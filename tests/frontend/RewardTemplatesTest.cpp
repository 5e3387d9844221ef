// The menu's reward pieces as templates: the chest, the free-cash pop-up and the three link pop-ups,
// each placed under a canvas and worked through its own buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/Constants.h"
#include "engine/ads/InstallAds.h"
#include "frontend/AdsManager.h"
#include "platform/Asset.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using namespace std::chrono_literals;

// Instantiates the menu's ready-made templates and presses their buttons by path, so a lost link
// between a button and its handler fails here. place() puts a copy under the canvas, and press(),
// text() and shown() then address its parts by paths from "/Canvas". Wall-clock time is a field
// that tests move by hand, while frames give the components their chance to notice. The
// advertising manager exists only after a test calls adsManager().
class RewardTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        now = {std::chrono::system_clock::time_point(1798106400s), 0s};
        // The clock reads the field at every call, so a test shifts time just by assigning to now.
        game.world().device().setClock([this] { return now; });
        canvas = &game.world().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
    }
    // The copy has to keep the template's name, because the tests look it up as "/Canvas/" plus
    // that name.
    platform::GameObject& place(const char* name) {
        platform::GameObject* prototype = game.world().assets().prototype(name);
        EXPECT_NE(prototype, nullptr) << name;
        platform::GameObject& copy = game.world().instantiate(*prototype, &canvas->transform());
        copy.setActive(true);
        return copy;
    }
    // A failed ASSERT leaves only this helper, and the test that called it goes on.
    void press(const std::string& path) {
        platform::GameObject* button = game.world().find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->getComponent<platform::Button>()->press()) << path;
    }
    // A part that is not found yields a text naming its path, so the comparison fails with a
    // readable message instead of a null access.
    std::string text(const std::string& path) {
        platform::GameObject* o = game.world().find(path);
        return o ? o->getComponent<platform::Text>()->text : "(" + path + " not shown)";
    }
    // The world's find() passes over inactive objects, so a result means that the part and
    // everything above it are active.
    bool shown(const std::string& path) { return game.world().find(path) != nullptr; }
    void adsManager() {
        engine::installAds(game.context(), {1.0, 0.5, 4.0});
        game.world().prefs().setInt("isConsentYes", 1);
        auto& m = game.world().createObject("AdsManager").addComponent<AdsManager>();
        m.nextSceneName = "";
        // Gives the manager frames to start up before a test presses anything.
        game.frames(40);
    }

    TestContext game;
    platform::WallClockTime now;
    platform::GameObject* canvas = nullptr;
};

TEST_F(RewardTemplatesTest, TheChestCountsDownOpensAndIsClaimedThroughItsButton) {
    place("RewardChest");
    EXPECT_EQ(text("/Canvas/RewardChest/Info"), "Get 500 cash in 0 : 0 : 0 .");
    EXPECT_TRUE(shown("/Canvas/RewardChest/Locked"));
    // One second past a full day, so the wait is over without resting on the exact boundary.
    now = now + 24h + 1s;
    // Moving the clock changes nothing by itself; the chest sees the new time only while frames
    // run.
    game.frames(70);
    ASSERT_TRUE(shown("/Canvas/RewardChest/Unlocked"));
    EXPECT_EQ(text("/Canvas/RewardChest/Unlocked/Cash"), "500 $");
    EXPECT_EQ(text("/Canvas/RewardChest/Unlocked/btnClaim/Label"), "Recieve 500 cash");
    const int cash = Constants::Cash();
    press("/Canvas/RewardChest/Unlocked/btnClaim");
    EXPECT_EQ(Constants::Cash(), cash + 500);
    // Claiming locks the chest again, which starts the next wait.
    EXPECT_TRUE(shown("/Canvas/RewardChest/Locked"));
}

TEST_F(RewardTemplatesTest, FreeCashAsksThenShowsTheRewardOrThatThereIsNone) {
    place("FreeCashPopup");
    press("/Canvas/FreeCashPopup/Confirm/btnYes");
    EXPECT_TRUE(shown("/Canvas/FreeCashPopup/NotAvailable")) << "no advertising manager";
    press("/Canvas/FreeCashPopup/NotAvailable/btnClose");
    EXPECT_FALSE(shown("/Canvas/FreeCashPopup"));
    adsManager();
    // The closed pop-up is inactive and the world's find() would miss it, so it is reached through
    // the canvas's transform, which also returns inactive children.
    game.world().find("/Canvas")->transform().find("FreeCashPopup")->gameObject().setActive(true);
    press("/Canvas/FreeCashPopup/Confirm/btnYes");
    // 100 is the reward set in the template.
    EXPECT_EQ(text("/Canvas/FreeCashPopup/Reward/Cash"), "100");
}

TEST_F(RewardTemplatesTest, EachLinkPopupOpensItsPageAndCloses) {
    adsManager();
    AdsManager& m = *AdsManager::Instance();
    // The expected addresses come from the manager itself, so changing one there does not break
    // the test.
    for (const auto& [popup, address] :
         {std::pair<std::string, std::string>{"SocialPopup", m.socialPageAddress},
          {"MoreGamesPopup", m.publisherStoreAddress},
          {"PrivacyPolicyPopup", m.privacyPolicyAddress}}) {
        SCOPED_TRACE(popup);
        place(popup.c_str());
        press("/Canvas/" + popup + "/btnYes");
        EXPECT_TRUE(game.log().contains("opening \"" + address + "\""));
        // Some pop-ups may stay open after Yes. Those are closed with No, and either way none may
        // be left showing.
        if (shown("/Canvas/" + popup)) press("/Canvas/" + popup + "/btnNo");
        EXPECT_FALSE(shown("/Canvas/" + popup));
    }
}

}  // namespace
}  // namespace skraal::test
