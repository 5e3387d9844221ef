// The rate-us pop-up, the free-cash offer and the three link pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Constants.h"
#include "engine/ads/InstallAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "frontend/AdsManager.h"
#include "frontend/FreeCash.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/RateUS_Popup.h"
#include "frontend/_MoreGames.h"
#include "frontend/facebook.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/LogSearch.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Checks the pop-ups that send the player to a page or pay out cash, by pressing their handlers
// directly and reading preferences, balance and log. RateUsTest builds a pop-up with five stars
// and follows how counting game overs and the stored "isRated" decide whether it shows. OffersTest
// sets up an advertising manager on a simulated network, and the offers find it through
// AdsManager::Instance(). Whether a manager exists at the moment of the press therefore decides
// the outcome, and tests that need both cases control when it is created and destroyed.
class RateUsTest : public ::testing::Test {
  protected:
    RateUS_Popup& popup() {
        auto& object = game.world().createObject("RateUs");
        // Inactive until the stars and sprites are in place, since activation starts the
        // component.
        object.setActive(false);
        auto& r = object.addComponent<RateUS_Popup>();
        r.popUp = &game.world().createObject("pnlRateUs", &object.transform());
        r.popUp->setActive(false);
        for (int i = 0; i < 5; ++i) {
            auto& star = game.world().createObject("Star" + std::to_string(i), &r.popUp->transform());
            // The pop-up lights a star by changing the Image that sits beside the Button, and
            // starSprite() reads it back there.
            star.addComponent<platform::Image>();
            r.stars.push_back(&star.addComponent<platform::Button>());
        }
        r.selectedStar = &lit;
        r.unSelectedStart = &dark;
        object.setActive(true);
        return r;
    }
    platform::Sprite* starSprite(RateUS_Popup& r, int i) {
        return r.stars[i]->gameObject().getComponent<platform::Image>()->sprite;
    }

    TestContext game;
    // Both sprites are blank; the tests tell them apart by address alone.
    platform::Sprite lit;
    platform::Sprite dark;
};

TEST_F(RateUsTest, ShownAtEveryFourthGameOverUntilThePlayerRated) {
    RateUS_Popup& r = popup();
    std::vector<int> shownAt;
    for (int gameOver = 1; gameOver <= 12; ++gameOver)
        if (r.CheckRateUS()) {
            shownAt.push_back(gameOver);
            EXPECT_TRUE(r.popUp->activeSelf());
            // Declining stores no rating, so the count goes on and the pop-up returns at 8 and 12.
            r.btnNoClick();
        }
    EXPECT_EQ(shownAt, (std::vector<int>{4, 8, 12}));
    // Rating does two things at once: it stores "isRated" as 1 and opens the store address with
    // the application id appended.
    r.btnRateClick();
    EXPECT_EQ(game.world().prefs().getInt("isRated", 0), 1);
    EXPECT_TRUE(game.log().contains("opening \"" + r.storeDetailsAddress + r.applicationId + "\""));
    // Twelve more game overs would have brought three more showings; the stored rating stops them
    // all.
    for (int gameOver = 0; gameOver < 12; ++gameOver) EXPECT_FALSE(r.CheckRateUS());
    EXPECT_FALSE(r.popUp->activeSelf());
}

TEST_F(RateUsTest, TheFirstTwoStarsOnlyLightUpAndTheThirdSendsThePlayerToTheStore) {
    RateUS_Popup& r = popup();
    // Opened by hand, since the stars work without CheckRateUS() having counted to four.
    r.popUp->setActive(true);
    // Stars are numbered from 0, so 1 is the second star: it and the one before it light up, the
    // rest stay dark, and nothing is stored.
    r.rateUsStart(1);
    EXPECT_EQ(starSprite(r, 0), &lit);
    EXPECT_EQ(starSprite(r, 1), &lit);
    EXPECT_EQ(starSprite(r, 2), &dark);
    EXPECT_EQ(game.world().prefs().getInt("isRated", 0), 0);
    // Index 2 is the threshold. From this call come the lit star, the stored rating and the closed
    // pop-up.
    r.rateUsStart(2);
    EXPECT_EQ(starSprite(r, 2), &lit);
    EXPECT_EQ(starSprite(r, 3), &dark);
    EXPECT_EQ(game.world().prefs().getInt("isRated", 0), 1);
    EXPECT_FALSE(r.popUp->activeSelf());
}

TEST_F(RateUsTest, ALaterPopupGivesWayToTheFirst) {
    RateUS_Popup& first = popup();
    popup();
    // The later object goes only as a frame runs, so the count of components is taken after one.
    game.frames(1);
    EXPECT_EQ(RateUS_Popup::instance.get(), &first);
    EXPECT_EQ(game.world().findObjectsOfType<RateUS_Popup>().size(), 1u);
}

// Each test chooses when the manager comes into being. The cash balance is read through a static
// function, so tests compare it with a value taken beforehand and never with a fixed sum.
class OffersTest : public ::testing::Test {
  protected:
    // The network and the stored consent are in place before the manager is activated. The tests
    // vary only the first setting: with 1.0 a video is there, with 0.0 there is none.
    AdsManager& manager(engine::AdsSettings settings) {
        engine::installAds(game.context(), settings);
        game.world().prefs().setInt("isConsentYes", 1);
        auto& object = game.world().createObject("AdsManager");
        object.setActive(false);
        auto& m = object.addComponent<AdsManager>();
        m.nextSceneName = "";
        object.setActive(true);
        // Lets one second of game time pass, so that the manager and the network have run before a
        // test asks for a video.
        game.frames(10, 0.1f);
        return m;
    }
    // The three pages are children of one object. Activating that object leaves the confirmation
    // page up and the other two hidden.
    FreeCash& freeCash() {
        auto& object = game.world().createObject("FreeCash");
        object.setActive(false);
        auto& f = object.addComponent<FreeCash>();
        f.reward = 200;
        f.popupGetReward = &game.world().createObject("Reward", &object.transform());
        f.popupRewardNotAvailble = &game.world().createObject("NotAvailable", &object.transform());
        f.popupViewAddsConfirmation = &game.world().createObject("Confirm", &object.transform());
        // The amount is written on the reward page itself, so the text shows only when that page
        // does.
        f.cash = &f.popupGetReward->addComponent<platform::Text>();
        object.setActive(true);
        return f;
    }
    template <class T>
    T& linkPopup(const std::string& name) {
        return game.world().createObject(name).addComponent<T>();
    }

    TestContext game;
};

TEST_F(OffersTest, FreeCashShowsTheRewardPageAndCreditsItWhenAVideoIsThere) {
    manager({1.0, 0.5, 4.0});
    FreeCash& f = freeCash();
    EXPECT_TRUE(f.popupViewAddsConfirmation->activeSelf());
    EXPECT_FALSE(f.popupGetReward->activeSelf());
    EXPECT_FALSE(f.popupRewardNotAvailble->activeSelf());
    const int cash = Constants::Cash();
    // No frame runs between this press and the checks, so the page, the credit of 200 and the
    // running advertisement all come from this one call.
    f.btnViewAdd();
    EXPECT_TRUE(f.popupGetReward->activeSelf());
    EXPECT_FALSE(f.popupViewAddsConfirmation->activeSelf());
    EXPECT_EQ(f.cash->text, "200");
    EXPECT_EQ(Constants::Cash(), cash + 200);
    EXPECT_EQ(AdsManager::rewardType, "cash");
    EXPECT_TRUE(game.world().services().ads->isShowing());
    f.btnClosePopup();
    EXPECT_FALSE(f.gameObject().activeSelf());
    // The reward page was up at closing, so seeing the question again shows that activation resets
    // the pages.
    f.gameObject().setActive(true);
    EXPECT_TRUE(f.popupViewAddsConfirmation->activeSelf()) << "each opening starts at the question";
}

TEST_F(OffersTest, FreeCashSaysNotAvailableWithoutAVideoOrWithoutAManager) {
    // The two causes have to look the same to the player. The pass with a manager comes first and
    // must remove it again for the second.
    for (bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "no video" : "no manager");
        if (withManager) manager({0.0, 0.5, 4.0});
        FreeCash& f = freeCash();
        const int cash = Constants::Cash();
        f.btnViewAdd();
        EXPECT_TRUE(f.popupRewardNotAvailble->activeSelf());
        EXPECT_FALSE(f.popupGetReward->activeSelf());
        EXPECT_FALSE(f.popupViewAddsConfirmation->activeSelf());
        EXPECT_EQ(Constants::Cash(), cash);
        game.world().destroy(f.gameObject());
        // Instance() is null in the pass without a manager, and then there is nothing to destroy.
        if (AdsManager* m = AdsManager::Instance()) game.world().destroy(m->gameObject());
        // Completes the destruction, so that the next pass finds neither the old pop-up nor the
        // old manager.
        game.frames(1);
    }
}

TEST_F(OffersTest, TheLinkPopupsOpenTheirPagesOnlyWithAManager) {
    // The pop-ups are created before the manager, so they have to look it up when pressed; one
    // remembered from their creation would be null.
    auto& more = linkPopup<MoreGames>("MoreGames");
    auto& policy = linkPopup<PrivacyPolicy>("Policy");
    auto& social = linkPopup<facebook>("Social");
    more.btnYes();
    policy.btnYes();
    social.btnYes();
    EXPECT_FALSE(logHolds(game.log(), "opening")) << "nothing without an advertising manager";
    // A press that opens nothing also leaves the pop-up up, so the player can try again.
    EXPECT_TRUE(more.gameObject().activeSelf());
    AdsManager& m = manager({1.0, 0.5, 4.0});
    more.btnYes();
    EXPECT_TRUE(game.log().contains("opening \"" + m.publisherStoreAddress + "\""));
    EXPECT_FALSE(more.gameObject().activeSelf());
    policy.btnYes();
    EXPECT_TRUE(game.log().contains("opening \"" + m.privacyPolicyAddress + "\""));
    EXPECT_FALSE(policy.gameObject().activeSelf());
    social.btnYes();
    EXPECT_TRUE(game.log().contains("opening \"" + m.socialPageAddress + "\"")) << "no app on a desktop";
    // The social pop-up is closed through No; unlike the other two, nothing is checked here about
    // Yes hiding it.
    social.btnNo();
    EXPECT_FALSE(social.gameObject().activeSelf());
}

}  // namespace
}  // namespace skraal::test
