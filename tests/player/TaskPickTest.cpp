/*
 * Drives the player's hand with frames and button presses against task objects, then checks what
 * is carried, which icon shows, the task counter, the record's state, the raised events and the
 * log. Each test takes an act record, built by the fixture or borrowed from the shipped assets,
 * and hands it to taskObject; a frame runs before the first press so the hand can meet the object.
 * Picking tests press "Submit", while delivery tests wait for the drop offer and then press drop.
 * Items are set and read through the UserData singleton, the counter directly on the hand.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    // The shipped act records are shared for the whole run: each goes back to its pristine copy.
    ~TaskPickTest() override {
        // The pairs hold pointers, so copying one in the loop still writes to the shared record.
        // Only these six fields are put back; a test that changes another field of a shipped
        // record needs it added here.
        for (auto [live, pristine] : shipped) {
            live->state = pristine->state;
            live->type = pristine->type;
            live->objectName = pristine->objectName;
            live->mainMaterial = pristine->mainMaterial;
            live->objMaterial = pristine->objMaterial;
            live->defaultMaterial = pristine->defaultMaterial;
        }
    }
    // Pairs the record with its twin under the same id plus "Default", so "ActFuelGallon" goes
    // with "ActFuelGallonDefault". If either is missing it throws before anything is queued, and
    // the destructor restores only records obtained here.
    Skraal::ActProperty& shippedRecord(const std::string& id) {
        auto& assets = game.context().assets();
        auto* live = assets.get<Skraal::ActProperty>(id);
        auto* pristine = assets.get<Skraal::ActProperty>(id + "Default");
        if (!live || !pristine) throw std::runtime_error("no act record " + id);
        shipped.emplace_back(live, pristine);
        return *live;
    }
    // Each record ends with a newline, which lets a test search for two consecutive records as one
    // string.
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
    // A deque keeps references to its elements valid while it grows at the end, and record() hands
    // out such references; a vector could move the elements.
    std::deque<Skraal::ActProperty> records;
    std::vector<std::pair<Skraal::ActProperty*, Skraal::ActProperty*>> shipped;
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
    // The counter after one pick by a fresh hand; of the four rows only the light raises it.
    int taskAfter;
    const char* logged;
};

class TaskPickRowTest : public TaskPickTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(TaskPickRowTest, SubmitCarriesTheTaskItemAndShowsItsIcon) {
    const Pick& row = GetParam();
    // Another item is carried beforehand so that the USEABLE row can tell keeping from clearing:
    // it still expects "WIRE" after the press.
    UserData::_Instance().setPickItem("WIRE");
    Skraal::ActProperty& p = record(row.type, StateEnum::INCOMPLETE, row.object);
    taskObject(p, "Weapon");
    game.frames(1);
    press("Submit");
    EXPECT_EQ(UserData::_Instance().getPickItem(), row.carriedAfter);
    // Indices 0 to 13 are all checked, so an extra icon fails as well as a missing one. With an
    // icon of -1 no index matches and each must be hidden.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(iconShown(i), i == row.icon) << "icon " << i;
    EXPECT_EQ(hand->task, row.taskAfter);
    // The object's name and the outcome must be neighbouring records. The newline between them
    // keeps a logged "Not Picked" from passing for "Picked".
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

// Type, state and name are those of the FuelGallon row, which is picked; only the "Weapon" tag is
// left out, so the tag alone decides. No item is set first, so "NONE" is also the value the test
// starts from.
TEST_F(TaskPickTest, WithoutAnItemTagATaskObjectIsNotPicked) {
    Skraal::ActProperty& p = record(TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::FUEL_GALLON);
    taskObject(p);
    game.frames(1);
    press("Submit");
    EXPECT_EQ(UserData::_Instance().getPickItem(), "NONE");
}

TEST_F(TaskPickTest, TheFuelGallonIsCarriedToTheBoatAndItsDeliveryCompletesTheStageOnce) {
    Skraal::ActProperty* gallonRecord = &shippedRecord("ActFuelGallon");
    Skraal::ActProperty* slotRecord = &shippedRecord("ActBoatFuel");
    // Held as a Ref because the object is expected to be gone after the pick: the later check asks
    // the Ref itself instead of following a pointer to a destroyed object.
    platform::Ref<platform::GameObject> gallonObject = &taskObject(*gallonRecord, "Weapon").gameObject();
    game.frames(1);
    press("Submit");
    game.frames(1);
    EXPECT_EQ(UserData::_Instance().getPickItem(), "FUEL_GALLON");
    EXPECT_TRUE(iconShown(6));
    EXPECT_FALSE(gallonObject) << "the gallon is in the player's hand now";

    taskObject(*slotRecord);
    game.frames(1);
    // Delivery takes two looks. The first frame moves the slot to INPROCCESS and shows the hint,
    // and the drop offer is expected after the second.
    EXPECT_EQ(slotRecord->state, StateEnum::INPROCCESS) << "the first look at the slot";
    EXPECT_EQ(itemName(), "FILL THE BOAT WITH FUEL");
    game.frames(1);
    ASSERT_TRUE(dropOffered());
    pressDrop();
    pressDrop();  // a second press that reaches the hidden button
    game.frames(5);
    // The five frames before this give a repeated completion time to show up; counts of exactly 1
    // mean the second press raised nothing more.
    EXPECT_EQ(events->count("LevelComplete"), 1);
    EXPECT_EQ(events->count("FUEL"), 1);
    EXPECT_EQ(slotRecord->state, StateEnum::COMPLETE);
    EXPECT_EQ(slotRecord->mainMaterial, slotRecord->objMaterial);
    EXPECT_FALSE(iconShown(6)) << "delivering hides the carried item";
    EXPECT_NE(logText().find("ObjectNames ==> FUEL caller ==> Camera"), std::string::npos) << logText();
}

TEST_F(TaskPickTest, AnEventRaisedEveryAimedFrameIsRaisedEveryFrame) {
    Skraal::ActProperty& cover =
        record(TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE_COVER);
    // With this item in use, aiming alone raises the event and no button is pressed. Three frames
    // must give three events; a once-only guard would give 1.
    UserData::_Instance().setUseableItem("SCREW");
    taskObject(cover);
    game.frames(3);
    EXPECT_EQ(events->count("SCREW"), 3);
}

TEST_F(TaskPickTest, TheDeliveredLightIsNoLongerCarriedSoTheEndOfTheGameIsOfferedOnce) {
    Skraal::ActProperty& light = record(TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::LIGHT);
    UserData::_Instance().setPickItem("LIGHT");
    // Puts the counter straight at 2 instead of playing the picks that lead there; with the light
    // carried and its record INPROCCESS, one aimed frame then brings the offer.
    hand->task = 2;
    taskObject(light);
    game.frames(1);
    ASSERT_TRUE(dropOffered());
    pressDrop();
    EXPECT_EQ(UserData::_Instance().getPickItem(), "NONE");
    // The light's place is still there, so these frames would bring the offer back if the light
    // still counted as carried.
    game.frames(2);
    EXPECT_FALSE(dropOffered());
    EXPECT_FALSE(hand->enabled()) << "the game is over: the hand stops";
    EXPECT_EQ(itemName(), "") << "the light's place does not hint over the final view";
}

// The completion offered at a count of 2 stays offered while the player keeps aiming: were the count
// reset when offering, the next frame's first-step offer would replace it and the fuel step would never
// be raised.
struct SecondStep {
    const char* name;
    ObjectNames object;
};

class TaskSecondStepTest : public TaskPickTest, public ::testing::WithParamInterface<SecondStep> {};

TEST_P(TaskSecondStepTest, TheCompletionAtACountOfTwoSurvivesFramesOfAiming) {
    Skraal::ActProperty& p = record(TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, GetParam().object);
    UserData::_Instance().setPickItem(platform::enumName(GetParam().object));
    hand->task = 2;
    taskObject(p);
    game.frames(3);
    ASSERT_TRUE(dropOffered());
    pressDrop();
    EXPECT_EQ(p.state, StateEnum::COMPLETE);
    // Both rows expect this event, the pipe's too: the name belongs to the step being completed,
    // not to the object delivered.
    EXPECT_EQ(events->count("FUEL_GALLON"), 1);
    EXPECT_EQ(hand->task, 0);
}

INSTANTIATE_TEST_SUITE_P(Hand, TaskSecondStepTest,
                         ::testing::Values(SecondStep{"Pipe", ObjectNames::PIPE},
                                           SecondStep{"FuelGallon", ObjectNames::FUEL_GALLON}),
                         [](const auto& step) { return std::string(step.param.name); });

TEST_F(TaskPickTest, TheTaskCounterLivesAsLongAsTheHand) {
    Skraal::ActProperty& light = record(TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::LIGHT);
    // One record serves both rounds, each time with a new object. The picks add up to 1 and then
    // 2; a reset in between would leave 1.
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
