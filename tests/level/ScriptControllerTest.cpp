#include "level/ScriptController.h"

#include <gtest/gtest.h>

#include "inventory/Noct_InventoryItem.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ObjectNames;
using Skraal::TypeEnum;

class Switched : public platform::Behaviour {};

// A trigger with one of each thing it switches on, all off.
class ScriptControllerTest : public ::testing::Test {
  protected:
    ScriptControllerTest() {
        auto& world = game.world();
        trigger = &world.createObject("Trigger").addComponent<Skraal::ScriptController>();
        script = &world.createObject("Scripted").addComponent<Switched>();
        script->setEnabled(false);
        hidden = &world.createObject("Hidden");
        hidden->setActive(false);
        item = &world.createObject("Item").addComponent<Noct_InventoryItem>();
        item->setEnabled(false);
        act = &world.createObject("Fan").addComponent<Skraal::ActObject>();
        act->property = world.assets().get<Skraal::ActProperty>("ActPart1");
        act->property->type = TypeEnum::NOTE;
        trigger->script = script;
        trigger->toActiveObject = hidden;
        trigger->inventoryItem = item;
        trigger->actObj = act;
        game.frames(1);
    }
    bool anythingOn() { return script->enabled() || hidden->activeSelf() || item->enabled(); }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    Skraal::ScriptController* trigger;
    Switched* script;
    platform::GameObject* hidden;
    Noct_InventoryItem* item;
    Skraal::ActObject* act;
};

TEST_F(ScriptControllerTest, FiveSecondsAfterTheCallEverythingIsSwitchedOnAndTheFanBecomesPickable) {
    trigger->activeNextObject();
    game.frames(290, 1.0f / 60);
    EXPECT_FALSE(anythingOn()) << "still waiting";
    EXPECT_EQ(act->property->type, TypeEnum::NOTE);
    game.frames(20, 1.0f / 60);
    EXPECT_TRUE(script->enabled());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(item->enabled());
    EXPECT_EQ(act->property->type, TypeEnum::PICKABLE);
}

TEST_F(ScriptControllerTest, OnlyTheFanIsMadePickable) {
    act->property->objectName = ObjectNames::ENGINE;
    trigger->activeNextObject();
    game.frames(310);
    EXPECT_EQ(act->property->type, TypeEnum::NOTE);
}

TEST_F(ScriptControllerTest, EachCallStartsItsOwnWait) {
    trigger->activeNextObject();
    game.frames(120);
    trigger->activeNextObject();
    game.frames(200);
    ASSERT_TRUE(hidden->activeSelf());
    hidden->setActive(false);
    game.frames(60);
    EXPECT_FALSE(hidden->activeSelf());
    game.frames(60);
    EXPECT_TRUE(hidden->activeSelf()) << "the second call's wait ends two seconds after the first";
}

}  // namespace
}  // namespace skraal::test
