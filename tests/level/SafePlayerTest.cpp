#include "level/SafePlayer.h"

#include <gtest/gtest.h>

#include "tests/level/TriggerWalk.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// A safe spot at the origin hiding the chase part, which starts shown.
class SafePlayerTest : public ::testing::Test {
  protected:
    SafePlayerTest() {
        auto& world = game.world();
        chase = &world.createObject("ChasePart");
        safe = &makeTriggerVolume(world, "SafeSpot").addComponent<SafePlayer>();
        safe->ChalainPart = chase;
        physicsSteps(game);
    }

    TestContext game;
    platform::GameObject* chase;
    SafePlayer* safe;
};

TEST_F(SafePlayerTest, OnlyThePlayerEnteringHidesTheChasePart) {
    const struct {
        const char* tag;
        bool hides;
    } cases[] = {{"Player", true}, {"Untagged", false}, {"Enemy", false}, {"player", false}};
    for (const auto& c : cases) {
        chase->setActive(true);
        auto& walker = makeWalker(game.world(), "Walker", c.tag);
        physicsSteps(game);
        EXPECT_TRUE(chase->activeSelf()) << c.tag << ": still outside";
        walkTo(game, walker, {0, 0, 0});
        EXPECT_EQ(chase->activeSelf(), !c.hides) << c.tag;
        walkTo(game, walker, {3, 0, 0});
        EXPECT_EQ(chase->activeSelf(), !c.hides) << c.tag << ": leaving changes nothing";
        game.world().destroy(walker);
        physicsSteps(game);
    }
}

TEST_F(SafePlayerTest, SwitchingTheSpotOffShowsThePartAgainAndTheNextEntryHidesItAgain) {
    auto& player = makeWalker(game.world(), "Player", "Player");
    walkTo(game, player, {0, 0, 0});
    ASSERT_FALSE(chase->activeSelf());

    safe->setEnabled(false);
    EXPECT_TRUE(chase->activeSelf());
    safe->setEnabled(true);
    physicsSteps(game, 3);
    EXPECT_TRUE(chase->activeSelf()) << "standing inside is no new entry";

    walkTo(game, player, {3, 0, 0});
    walkTo(game, player, {0, 0, 0});
    EXPECT_FALSE(chase->activeSelf());

    safe->gameObject().setActive(false);
    EXPECT_TRUE(chase->activeSelf()) << "a deactivated spot disables its behaviour too";
}

}  // namespace
}  // namespace skraal::test
