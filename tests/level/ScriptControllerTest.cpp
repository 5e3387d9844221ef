/*
 * Checks that a trigger switches on a collider, a script, an object and an inventory item five
 * seconds after it is called or entered, and makes a fan's act pickable. The fixture starts with
 * all of them off and the act as a note. Tests start a wait directly or by walking a body in, then
 * look just before and just after it ends. Waits run side by side, so some tests switch things off
 * again between two of them to see the second one act.
 */
#include "level/ScriptController.h"

#include <gtest/gtest.h>

#include "inventory/Noct_InventoryItem.h"
#include "platform/physics/Physics.h"
#include "tests/level/TriggerWalk.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ObjectNames;
using Skraal::TypeEnum;

// Has no behaviour of its own, since the tests look only at its enabled flag.
class Switched : public platform::Behaviour {};

// A trigger volume at the origin with one of each thing it switches on, all off; the collider is a box
// at x = 5.
class ScriptControllerTest : public ::testing::Test {
  protected:
    ScriptControllerTest() {
        auto& world = game.world();
        trigger = &makeTriggerVolume(world, "Trigger").addComponent<Skraal::ScriptController>();
        gate = &world.createObject("Gate").addComponent<platform::BoxCollider>();
        gate->transform().setPosition({5, 0, 0});
        gate->setEnabled(false);
        script = &world.createObject("Scripted").addComponent<Switched>();
        script->setEnabled(false);
        hidden = &world.createObject("Hidden");
        hidden->setActive(false);
        item = &world.createObject("Item").addComponent<Noct_InventoryItem>();
        item->setEnabled(false);
        act = &world.createObject("Fan").addComponent<Skraal::ActObject>();
        act->property = world.assets().get<Skraal::ActProperty>("ActPart1");
        // The act starts as a note, so a change to pickable can be told from no change.
        act->property->type = TypeEnum::NOTE;
        trigger->collider = gate;
        trigger->script = script;
        trigger->toActiveObject = hidden;
        trigger->inventoryItem = item;
        trigger->actObj = act;
        game.frames(1);
    }
    // Casts straight down onto the gate from above, so it tests whether physics sees the collider
    // and not just whether the flag is set.
    bool gateInTheWay() { return game.world().physics().raycast({5, 5, 0}, {0, -1, 0}); }
    bool everythingOn() {
        return gate->enabled() && script->enabled() && hidden->activeSelf() && item->enabled();
    }
    // Leaves the act's type alone; the two checks around this helper do not look at it either.
    void switchAllOff() {
        gate->setEnabled(false);
        script->setEnabled(false);
        hidden->setActive(false);
        item->setEnabled(false);
    }
    // Not the opposite of everythingOn: when this is false all four are off, while a false
    // everythingOn may mean that just one is.
    bool anythingOn() {
        return gate->enabled() || script->enabled() || hidden->activeSelf() || item->enabled();
    }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    Skraal::ScriptController* trigger;
    platform::BoxCollider* gate;
    Switched* script;
    platform::GameObject* hidden;
    Noct_InventoryItem* item;
    Skraal::ActObject* act;
};

TEST_F(ScriptControllerTest, FiveSecondsAfterTheCallEverythingIsSwitchedOnAndTheFanBecomesPickable) {
    trigger->activeNextObject();
    // 290 frames are about 4.83 s and the 20 that follow bring it to about 5.17 s, so the two
    // checks stand on either side of the five seconds.
    game.frames(290, 1.0f / 60);
    EXPECT_FALSE(anythingOn()) << "still waiting";
    EXPECT_EQ(act->property->type, TypeEnum::NOTE);
    game.frames(20, 1.0f / 60);
    EXPECT_TRUE(gate->enabled());
    EXPECT_TRUE(gateInTheWay());
    EXPECT_TRUE(script->enabled());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(item->enabled());
    EXPECT_EQ(act->property->type, TypeEnum::PICKABLE);
}

TEST_F(ScriptControllerTest, OnlyTheFanIsMadePickable) {
    // With another object name the full wait passes, 310 frames being more than five seconds, and
    // the type still does not change.
    act->property->objectName = ObjectNames::ENGINE;
    trigger->activeNextObject();
    game.frames(310);
    EXPECT_EQ(act->property->type, TypeEnum::NOTE);
}

TEST_F(ScriptControllerTest, EachCallStartsItsOwnWait) {
    trigger->activeNextObject();
    game.frames(120);
    trigger->activeNextObject();
    // The first wait ends at frame 300 and the second, begun at frame 120, at frame 420. This
    // stops at 320, when only the first has run.
    game.frames(200);
    ASSERT_TRUE(hidden->activeSelf());
    // Hidden again by hand, so the second wait has something to show: still off at frame 380, on
    // at frame 440.
    hidden->setActive(false);
    game.frames(60);
    EXPECT_FALSE(hidden->activeSelf());
    game.frames(60);
    EXPECT_TRUE(hidden->activeSelf()) << "the second call's wait ends two seconds after the first";
}

// A walker enters, leaves, and enters again 2 s later: each entry switches everything on 5 s after it.
TEST_F(ScriptControllerTest, EveryEntryIntoTheVolumeRunsTheStepsFiveSecondsLater) {
    auto& walker = makeWalker(game.world(), "Walker");
    physicsSteps(game);
    walkTo(game, walker, {0, 0, 0});
    walkTo(game, walker, {-3, 0, 0});
    // With 50 steps a second, one step to leave, these 98 and one to come back make the 100 steps,
    // or 2 s, between the entries.
    physicsSteps(game, 98);
    walkTo(game, walker, {0, 0, 0});  // 2 s after the first entry
    physicsSteps(game, 145);          // 4.9 s after the first entry
    ASSERT_FALSE(anythingOn());

    // Goes from 4.9 s to 5.1 s after the first entry, so the first run has happened while the
    // second is still about two seconds away.
    physicsSteps(game, 10);
    ASSERT_TRUE(everythingOn());
    EXPECT_TRUE(gateInTheWay());
    // Without this the second run would find everything on already and could not be seen.
    switchAllOff();

    physicsSteps(game, 90);  // 4.9 s after the second entry
    EXPECT_FALSE(anythingOn()) << "standing inside is no new entry";
    physicsSteps(game, 10);
    EXPECT_TRUE(everythingOn());
    EXPECT_TRUE(gateInTheWay());
    switchAllOff();
    // Six seconds is longer than one wait, so a run started by merely standing inside would have
    // shown up by now.
    physicsSteps(game, 300);
    EXPECT_FALSE(anythingOn()) << "two entries, two runs";
}

}  // namespace
}  // namespace skraal::test
