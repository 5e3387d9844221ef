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

}  // namespace
}  // namespace skraal::test
