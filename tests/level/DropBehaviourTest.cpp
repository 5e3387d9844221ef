/*
 * Wires a drop button to a list of two carried-item icons and presses it with two offers, with
 * none, and with no list at all. Offers go in through Do and come out through btnDropPressed. The
 * fixture keeps its own references to the icons, so a test can ask whether they show after a press
 * and also from inside an offered callback, which makes the order of hiding and delivering
 * visible.
 */
#include "level/DropBehaviour.h"

#include <gtest/gtest.h>

#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The drop button with two carried-item icons.
class DropBehaviourTest : public ::testing::Test {
  protected:
    DropBehaviourTest() {
        auto& world = game.world();
        auto& list = world.createObject("Carried").addComponent<Skraal::PickedItemList>();
        list.PickupItems = {&world.createObject("Icon0", &list.transform()),
                            &world.createObject("Icon1", &list.transform())};
        drop = &world.createObject("btnDrop").addComponent<Skraal::DropBehaviour>();
        drop->pickedItemList = &list;
        icons = list.PickupItems;
    }
    bool anyIconShown() {
        for (auto& icon : icons)
            if (icon->activeSelf()) return true;
        return false;
    }

    TestContext game;
    Skraal::DropBehaviour* drop;
    std::vector<platform::Ref<platform::GameObject>> icons;
};

TEST_F(DropBehaviourTest, PressingHidesTheIconsThenRunsTheLastOfferThenHidesTheButton) {
    std::vector<std::string> seen;
    drop->Do([&] { seen.push_back("first"); });
    // Records what the callback sees while it runs, so the single expected entry shows two things:
    // this offer replaced "first", and the icons were hidden before the call.
    drop->Do([&] { seen.push_back(anyIconShown() ? "icons shown" : "icons hidden"); });
    drop->btnDropPressed();
    EXPECT_EQ(seen, (std::vector<std::string>{"icons hidden"}));
    EXPECT_FALSE(drop->gameObject().activeSelf());
}

TEST_F(DropBehaviourTest, WithoutAnOfferPressingOnlyHidesTheIconsAndTheButton) {
    drop->btnDropPressed();
    EXPECT_FALSE(anyIconShown());
    EXPECT_FALSE(drop->gameObject().activeSelf());
}

// A scene that places the button without its carried-item list: the press still delivers and hides the
// button, and the missing list is said once, not at every press.
TEST_F(DropBehaviourTest, WithoutItsCarriedItemListThePressStillDeliversAndSaysSoOnce) {
    drop->pickedItemList = nullptr;
    int delivered = 0;
    for (int press = 0; press < 2; ++press) {
        // The previous press hid the button, so each round shows it again. Two rounds must give
        // two deliveries but a single warning.
        drop->gameObject().setActive(true);
        drop->Do([&] { ++delivered; });
        drop->btnDropPressed();
        EXPECT_FALSE(drop->gameObject().activeSelf());
    }
    EXPECT_EQ(delivered, 2);
    int warnings = 0;
    for (const auto& record : game.log().records())
        if (record.level == platform::LogLevel::Warning &&
            record.text == "btnDrop has no pickedItemList: no carried-item icons to hide")
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace skraal::test
