#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "level/ActProperty.h"
#include "platform/Input.h"
#include "platform/render/Material.h"
#include "tests/player/HandRig.h"

namespace skraal::test {
namespace {

using Skraal::ObjectNames;
using Skraal::StateEnum;
using Skraal::TypeEnum;

class TaskPickTest : public HandRig {
  protected:
    std::string logText() {
        std::string text;
        for (const auto& record : game.log().records()) text += record.text + "\n";
        return text;
    }
    Skraal::ActProperty& record(TypeEnum type, StateEnum state, ObjectNames name) {
        Skraal::ActProperty& p = records.emplace_back();
        p.type = type;
        p.state = state;
        p.objectName = name;
        p.text = "THE HINT";
        p.objMaterial = &finished;
        p.mainMaterial = p.defaultMaterial = &unfinished;
        return p;
    }
    std::deque<Skraal::ActProperty> records;
    platform::Material unfinished;
    platform::Material finished;
};

// "Submit" on a task object that carries an item tag.
struct Pick {
    const char* name;
    TypeEnum type;
    ObjectNames object;
    const char* carriedAfter;
    int icon;  // -1: none shows
    int taskAfter;
    const char* logged;
};

class TaskPickRowTest : public TaskPickTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(TaskPickRowTest, SubmitCarriesTheTaskItemAndShowsItsIcon) {
    const Pick& row = GetParam();
    UserData::_Instance().setPickItem("WIRE");
    Skraal::ActProperty& p = record(row.type, StateEnum::INCOMPLETE, row.object);
    taskObject(p, "Weapon");
    game.frames(1);
    press("Submit");
    EXPECT_EQ(UserData::_Instance().getPickItem(), row.carriedAfter);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(iconShown(i), i == row.icon) << "icon " << i;
    EXPECT_EQ(hand->task, row.taskAfter);
    EXPECT_NE(logText().find(std::string(platform::enumName(row.object)) + "\n" + row.logged + "\n"),
              std::string::npos)
        << logText();
}

INSTANTIATE_TEST_SUITE_P(Hand, TaskPickRowTest,
                         ::testing::Values(Pick{"FuelGallon", TypeEnum::PICKABLE, ObjectNames::FUEL_GALLON,
                                                "FUEL_GALLON", 6, 0, "Picked"},
                                           Pick{"LightCountsATask", TypeEnum::PICKABLE, ObjectNames::LIGHT,
                                                "LIGHT", 13, 1, "Picked"},
                                           Pick{"UseableKeepsTheCarriedItem", TypeEnum::USEABLE,
                                                ObjectNames::CUTTER, "WIRE", 3, 0, "Not Picked"},
                                           Pick{"NoIconForFuel", TypeEnum::FOUNDABLE, ObjectNames::FUEL,
                                                "FUEL", -1, 0, "Picked"}),
                         [](const auto& pick) { return std::string(pick.param.name); });

TEST_F(TaskPickTest, WithoutAnItemTagATaskObjectIsNotPicked) {
    Skraal::ActProperty& p = record(TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::FUEL_GALLON);
    taskObject(p);
    game.frames(1);
    press("Submit");
    EXPECT_EQ(UserData::_Instance().getPickItem(), "NONE");
}

TEST_F(TaskPickTest, TheFuelGallonIsCarriedToTheBoatAndItsDeliveryCompletesTheStageOnce) {
    auto& assets = game.context().assets();
    auto* gallonRecord = assets.get<Skraal::ActProperty>("ActFuelGallon");
    auto* slotRecord = assets.get<Skraal::ActProperty>("ActBoatFuel");
    ASSERT_TRUE(gallonRecord && slotRecord);
    Skraal::ActObject& gallon = taskObject(*gallonRecord, "Weapon");
    gallon.defaultProperty = assets.get<Skraal::ActProperty>("ActFuelGallonDefault");
    platform::Ref<platform::GameObject> gallonObject = &gallon.gameObject();
    game.frames(1);
    press("Submit");
    game.frames(1);
    EXPECT_EQ(UserData::_Instance().getPickItem(), "FUEL_GALLON");
    EXPECT_TRUE(iconShown(6));
    EXPECT_FALSE(gallonObject) << "the gallon is in the player's hand now";

    Skraal::ActObject& slot = taskObject(*slotRecord);
    slot.defaultProperty = assets.get<Skraal::ActProperty>("ActBoatFuelDefault");
    game.frames(1);
    EXPECT_EQ(slotRecord->state, StateEnum::INPROCCESS) << "the first look at the slot";
    EXPECT_EQ(itemName(), "FILL THE BOAT WITH FUEL");
    game.frames(1);
    ASSERT_TRUE(dropOffered());
    pressDrop();
    pressDrop();  // a second press that reaches the hidden button
    game.frames(5);
    EXPECT_EQ(events->count("LevelComplete"), 1);
    EXPECT_EQ(events->count("FUEL"), 1);
    EXPECT_EQ(slotRecord->state, StateEnum::COMPLETE);
    EXPECT_EQ(slotRecord->mainMaterial, slotRecord->objMaterial);
    EXPECT_FALSE(iconShown(6)) << "delivering hides the carried item";
    EXPECT_NE(logText().find("ObjectNames ==> FUEL caller ==> Camera"), std::string::npos) << logText();

    // The records are shared for the whole run.
    gallon.resetToDefault();
    slot.resetToDefault();
}

TEST_F(TaskPickTest, AnEventRaisedEveryAimedFrameIsRaisedEveryFrame) {
    Skraal::ActProperty& cover =
        record(TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE_COVER);
    UserData::_Instance().setUseableItem("SCREW");
    taskObject(cover);
    game.frames(3);
    EXPECT_EQ(events->count("SCREW"), 3);
}

TEST_F(TaskPickTest, TheDeliveredLightIsNoLongerCarriedSoTheEndOfTheGameIsOfferedOnce) {
    Skraal::ActProperty& light = record(TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::LIGHT);
    UserData::_Instance().setPickItem("LIGHT");
    hand->task = 2;
    taskObject(light);
    game.frames(1);
    ASSERT_TRUE(dropOffered());
    pressDrop();
    EXPECT_EQ(UserData::_Instance().getPickItem(), "NONE");
    game.frames(2);
    EXPECT_FALSE(dropOffered());
    EXPECT_EQ(itemName(), "THE HINT") << "without the light the slot only hints";
}

TEST_F(TaskPickTest, TheTaskCounterLivesAsLongAsTheHand) {
    Skraal::ActProperty& light = record(TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::LIGHT);
    for (int i = 0; i < 2; ++i) {
        taskObject(light, "Weapon");
        game.frames(1);
        press("Submit");
        game.frames(1);
    }
    EXPECT_EQ(hand->task, 2);
}

}  // namespace
}  // namespace skraal::test
