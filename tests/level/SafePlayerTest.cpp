/*
 * Walks tagged bodies into a trigger volume and checks when the chase part is hidden and when it
 * comes back. Entry by the player hides it, leaving changes nothing, and switching the spot off
 * shows it again. A counter on the chase part also follows its enable, disable and destroy calls,
 * so the last test can check that closing the game leaves them balanced.
 */
#include "level/SafePlayer.h"

#include <gtest/gtest.h>

#include "tests/level/TriggerWalk.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// How often the chase part's behaviours were told they live, stop living and go.
struct Goodbyes {
    int enables = 0;
    int disables = 0;
    int destroys = 0;
};

class GoodbyeCounter : public platform::Behaviour {
  public:
    // Points at counts owned by the test. It must be set before the part is first enabled, and the
    // counts must outlive the world, since teardown still writes through it.
    Goodbyes* counts = nullptr;
    void onEnable() override { ++counts->enables; }
    void onDisable() override { ++counts->disables; }
    void onDestroy() override { ++counts->destroys; }
};

// A safe spot at the origin hiding the chase part, which starts shown.
struct SafeSpot {
    platform::GameObject* chase;
    SafePlayer* safe;
};

SafeSpot makeSafeSpot(platform::World& world, Goodbyes& goodbyes) {
    platform::GameObject& chase = world.createObject("ChasePart");
    chase.setActive(false);  // so that the counter is told of its first enable
    // The pointer is filled in while the part is inactive, because showing it calls onEnable,
    // which writes through counts at once.
    chase.addComponent<GoodbyeCounter>().counts = &goodbyes;
    chase.setActive(true);
    auto& safe = makeTriggerVolume(world, "SafeSpot").addComponent<SafePlayer>();
    safe.ChalainPart = &chase;
    return {&chase, &safe};
}

class SafePlayerTest : public ::testing::Test {
  protected:
    SafePlayerTest() {
        const SafeSpot spot = makeSafeSpot(game.world(), goodbyes);
        chase = spot.chase;
        safe = spot.safe;
        physicsSteps(game);
    }

    // Declared before game and so destroyed after it: the disable and destroy calls made while the
    // world is torn down still find the counts alive.
    Goodbyes goodbyes;
    TestContext game;
    platform::GameObject* chase;
    SafePlayer* safe;
};

TEST_F(SafePlayerTest, OnlyThePlayerEnteringHidesTheChasePart) {
    const struct {
        const char* tag;
        // The lower-case "player" case shows that the tag must match in case too.
        bool hides;
    } cases[] = {{"Player", true}, {"Untagged", false}, {"Enemy", false}, {"player", false}};
    for (const auto& c : cases) {
        // An earlier player case leaves the part hidden, since leaving does not bring it back, so
        // each case shows it first.
        chase->setActive(true);
        auto& walker = makeWalker(game.world(), "Walker", c.tag);
        physicsSteps(game);
        EXPECT_TRUE(chase->activeSelf()) << c.tag << ": still outside";
        walkTo(game, walker, {0, 0, 0});
        EXPECT_EQ(chase->activeSelf(), !c.hides) << c.tag;
        walkTo(game, walker, {3, 0, 0});
        EXPECT_EQ(chase->activeSelf(), !c.hides) << c.tag << ": leaving changes nothing";
        // The walker is removed so that the next case begins with an empty volume.
        game.world().destroy(walker);
        physicsSteps(game);
    }
}

TEST_F(SafePlayerTest, SwitchingTheSpotOffShowsThePartAgainAndTheNextEntryHidesItAgain) {
    auto& player = makeWalker(game.world(), "Player", "Player");
    walkTo(game, player, {0, 0, 0});
    ASSERT_FALSE(chase->activeSelf());

    safe->setEnabled(false);
    // No physics step runs in between: the part comes back within the call that disables the spot.
    EXPECT_TRUE(chase->activeSelf());
    safe->setEnabled(true);
    physicsSteps(game, 3);
    EXPECT_TRUE(chase->activeSelf()) << "standing inside is no new entry";

    // The player has to step out and come back, as only a fresh entry hides the part.
    walkTo(game, player, {3, 0, 0});
    walkTo(game, player, {0, 0, 0});
    EXPECT_FALSE(chase->activeSelf());

    safe->gameObject().setActive(false);
    EXPECT_TRUE(chase->activeSelf()) << "a deactivated spot disables its behaviour too";
}

// Closing the game switches the spot off, which shows the hidden part again while everything is torn down.
TEST(SafePlayerQuit, QuittingWithThePlayerInsideTearsTheShownPartDownToo) {
    for (const bool chaseKeptAcrossLoads : {false, true}) {
        SCOPED_TRACE(chaseKeptAcrossLoads ? "chase part kept across loads" : "chase part in the scene");
        Goodbyes goodbyes;
        {
            // The game lives in an inner block, so it is fully torn down before the counts are
            // read, while the counts live on outside it.
            TestContext game;
            auto [chase, safe] = makeSafeSpot(game.world(), goodbyes);
            if (chaseKeptAcrossLoads) game.world().keepAcrossLoads(*chase);
            auto& player = makeWalker(game.world(), "Player", "Player");
            physicsSteps(game);
            walkTo(game, player, {0, 0, 0});
            ASSERT_FALSE(chase->activeSelf());
        }
        // Building shows the part once and the entry hides it. If closing shows it a second time,
        // a second disable must follow, giving 2 and 2.
        EXPECT_EQ(goodbyes.enables, goodbyes.disables) << "every part that came back is switched off again";
        EXPECT_EQ(goodbyes.destroys, 1);
    }
}

}  // namespace
}  // namespace skraal::test
