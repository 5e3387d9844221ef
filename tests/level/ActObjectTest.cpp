#include "level/ActObject.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ActProperty;
using Skraal::ObjectNames;
using Skraal::StateEnum;
using Skraal::TypeEnum;

// One task object with a renderer, bound to a record of the fixture content.
class ActObjectTest : public ::testing::Test {
  protected:
    Skraal::ActObject& makeTask(const std::string& record = "ActPart0") {
        auto& object = game.world().createObject("Task");
        object.addComponent<platform::MeshRenderer>();
        auto& act = object.addComponent<Skraal::ActObject>();
        act.property = game.world().assets().get<ActProperty>(record);
        act.defaultProperty = game.world().assets().get<ActProperty>(record + "Default");
        return act;
    }
    platform::Material* material(const std::string& id) {
        return game.world().assets().get<platform::Material>(id);
    }
    platform::Material* drawn(const Skraal::ActObject& act) {
        return act.getComponent<platform::Renderer>()->material;
    }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
};

TEST_F(ActObjectTest, TheStartStepAppliesTheRecord) {
    const struct {
        TypeEnum type;
        StateEnum state;
        ObjectNames name;
        const char* drawnBefore;  // the renderer's material after the start; null: untouched
        const char* mainAfter;
        bool activeAfter;
    } cases[] = {
        // The slot is drawn with the look its record held; only then does the record fall back.
        {TypeEnum::FOUNDABLE, StateEnum::INCOMPLETE, ObjectNames::ENGINE, "Finished", "Unfinished", true},
        {TypeEnum::FOUNDABLE, StateEnum::COMPLETE, ObjectNames::ENGINE, "Finished", "Finished", true},
        {TypeEnum::FOUNDABLE, StateEnum::COMPLETE, ObjectNames::FUEL, "Finished", "Finished", false},
        {TypeEnum::PICKABLE, StateEnum::COMPLETE, ObjectNames::FUEL, nullptr, "Finished", false},
        {TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::FUEL, nullptr, "Unfinished", true},
        {TypeEnum::NOTE, StateEnum::INPROCCESS, ObjectNames::FAN, nullptr, "Finished", true},
    };
    for (const auto& c : cases) {
        auto& act = makeTask();
        ActProperty& p = *act.property;
        p.type = c.type;
        p.state = c.state;
        p.objectName = c.name;
        p.mainMaterial = material("Finished");
        game.frames(1);
        const std::string where = std::string(platform::enumName(c.type)) + " " +
                                  std::string(platform::enumName(c.state)) + " " +
                                  std::string(platform::enumName(c.name));
        EXPECT_EQ(drawn(act), c.drawnBefore ? material(c.drawnBefore) : nullptr) << where;
        EXPECT_EQ(p.mainMaterial, material(c.mainAfter)) << where;
        EXPECT_EQ(act.gameObject().activeSelf(), c.activeAfter) << where;
        game.world().destroy(act.gameObject());
        game.frames(1);
    }
}

TEST_F(ActObjectTest, ChangeMaterialAppliesTheSharedFinishedLook) {
    auto& act = makeTask();
    game.frames(1);
    act.changeMaterial();
    EXPECT_EQ(act.property->mainMaterial, material("Finished"));
    EXPECT_EQ(drawn(act), material("Finished"));
    EXPECT_EQ(act.property->mainMaterial, act.property->objMaterial)
        << "compared by identity, as the slots do";
}

TEST_F(ActObjectTest, ResetCopiesThePristineRecordButKeepsTheLiveText) {
    auto& act = makeTask();
    ActProperty& p = *act.property;
    p.state = StateEnum::COMPLETE;
    p.type = TypeEnum::NONE;
    p.objectName = ObjectNames::KEY;
    p.text = "changed in play";
    p.mainMaterial = p.defaultMaterial = p.objMaterial = material("ResetLook");
    act.resetToDefault();
    EXPECT_EQ(p.state, StateEnum::INCOMPLETE);
    EXPECT_EQ(p.type, TypeEnum::FOUNDABLE);
    EXPECT_EQ(p.objectName, ObjectNames::ENGINE);
    EXPECT_EQ(p.mainMaterial, material("Unfinished"));
    EXPECT_EQ(p.defaultMaterial, material("Unfinished"));
    EXPECT_EQ(p.objMaterial, material("Finished"));
    EXPECT_EQ(p.text, "changed in play");

    p.state = StateEnum::COMPLETE;
    act.defaultProperty = nullptr;
    act.resetToDefault();
    EXPECT_EQ(p.state, StateEnum::COMPLETE) << "without a default nothing changes";
}

TEST_F(ActObjectTest, DisablingSwitchesOnItsTargets) {
    auto& act = makeTask();
    auto& first = game.world().createObject("First");
    auto& second = game.world().createObject("Second");
    first.setActive(false);
    second.setActive(false);
    act.targetObj = {&first, &second};
    game.frames(1);
    act.setEnabled(false);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
}

}  // namespace
}  // namespace skraal::test
