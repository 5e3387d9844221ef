// The shipped menu's side buttons and the pop-ups they open, reached from the opening scene as the
// game starts and with the menu opened on its own (no advertising manager, no rate-us pop-up).
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/InstallAds.h"
#include "frontend/AdsManager.h"
#include "frontend/RateUS_Popup.h"
#include "platform/ui/Text.h"
#include "tests/frontend/MenuFixture.h"

namespace skraal::test {
namespace {

class MenuSidePopupsTest : public MenuFixture {
  protected:
    void SetUp() override { engine::installAds(game.context(), {1.0, 0.5, 4.0}); }
    void fromOpening() {
        game.context().scenes().loadNow("Opening");
        press("/Canvas/AdsConsent/btnAccept");
        for (int i = 0; i < 120 && scene() != "MainMenu"; ++i) game.frames(1);
        ASSERT_EQ(scene(), "MainMenu");
        game.frames(60);  // the network has its ads by now
    }
    void menuAlone() {
        game.context().scenes().loadNow("MainMenu");
        game.frames(60);
    }
    bool shown(const std::string& path) { return world().find(path) != nullptr; }
    void pressShown(const std::string& path) {
        platform::GameObject* o = world().find(path);
        ASSERT_NE(o, nullptr) << path << " is not shown";
        ASSERT_TRUE(o->getComponent<platform::Button>()->press()) << path;
    }
};

struct SidePopup {
    const char* button;
    const char* popup;
};
constexpr SidePopup kMenuPopups[] = {
    {"/Canvas/pnlMain/btnMoreGames", "/Canvas/MoreGamesPopup"},
    {"/Canvas/pnlMain/btnPrivacyPolicy", "/Canvas/PrivacyPolicyPopup"},
    {"/Canvas/pnlMain/btnSocial", "/Canvas/SocialPopup"},
    {"/Canvas/pnlMain/btnFreeCash", "/Canvas/FreeCashPopup"},
};

TEST_F(MenuSidePopupsTest, EachSideButtonOpensItsPopupAfterTheOpeningScene) {
    fromOpening();
    for (const auto& c : kMenuPopups) {
        EXPECT_FALSE(shown(c.popup)) << c.popup << " starts hidden";
        press(c.button);
        EXPECT_TRUE(shown(c.popup)) << c.button;
        object(c.popup).setActive(false);
    }
    ASSERT_TRUE(RateUS_Popup::instance) << "the rate-us pop-up came with the advertising manager";
    EXPECT_FALSE(shown("/AdsManager/Canvas/pnlRateUs"));
    press("/Canvas/pnlMain/btnRateUs");
    EXPECT_TRUE(shown("/AdsManager/Canvas/pnlRateUs"));
    pressShown("/AdsManager/Canvas/pnlRateUs/btnNo");
    EXPECT_FALSE(shown("/AdsManager/Canvas/pnlRateUs"));
}

TEST_F(MenuSidePopupsTest, EachSideButtonOpensItsPopupInTheMenuAlone) {
    menuAlone();
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    for (const auto& c : kMenuPopups) {
        press(c.button);
        EXPECT_TRUE(shown(c.popup)) << c.button;
        object(c.popup).setActive(false);
    }
    press("/Canvas/pnlMain/btnRateUs");  // no rate-us pop-up to show: nothing happens
    for (const auto& record : game.log().records())
        EXPECT_NE(record.level, platform::LogLevel::Error) << record.text;
}

// What the pop-ups do once open: with the manager the pages open and the video pays; without it the
// free cash says there is none and the link pop-ups only close.
TEST_F(MenuSidePopupsTest, ThePopupsWorkThroughTheirButtonsWithAndWithoutTheManager) {
    for (bool withOpening : {false, true}) {  // the manager, once there, stays
        SCOPED_TRACE(withOpening ? "after the opening scene" : "the menu alone");
        withOpening ? fromOpening() : menuAlone();
        const std::size_t opened = game.log().records().size();
        press("/Canvas/pnlMain/btnSocial");
        pressShown("/Canvas/SocialPopup/btnYes");
        press("/Canvas/pnlMain/btnPrivacyPolicy");
        pressShown("/Canvas/PrivacyPolicyPopup/btnYes");
        int pages = 0;
        for (std::size_t i = opened; i < game.log().records().size(); ++i)
            pages += game.log().records()[i].text.starts_with("opening \"") ? 1 : 0;
        EXPECT_EQ(pages, withOpening ? 2 : 0);

        press("/Canvas/pnlMain/btnFreeCash");
        pressShown("/Canvas/FreeCashPopup/Confirm/btnYes");
        EXPECT_EQ(shown("/Canvas/FreeCashPopup/Reward"), withOpening);
        EXPECT_EQ(shown("/Canvas/FreeCashPopup/NotAvailable"), !withOpening);
        object("/Canvas/FreeCashPopup").setActive(false);
        game.frames(300);  // a video that plays ends
    }
}

TEST_F(MenuSidePopupsTest, TheChestCountsDownInTheMenu) {
    menuAlone();
    ASSERT_TRUE(shown("/Canvas/RewardChest/Locked"));
    EXPECT_TRUE(
        component<platform::Text>("/Canvas/RewardChest/Info").text.starts_with("Get 500 cash in 23 : 59 : "));
}

}  // namespace
}  // namespace skraal::test
