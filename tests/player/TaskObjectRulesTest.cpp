/*
 * Checks, row by row, what the hand does with a task object it aims at and what pressing the drop
 * button then changes. A Row fills an ActProperty record, the carried and usable items in UserData
 * and the hand's task number; the single test aims for one frame and compares the record, the
 * shown text, the offer and the raised events. Only rows with an offer go on to the press, which
 * is made after the object has left the player's sight. UserData is one shared instance, so its
 * items are set before the object is made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level/ActProperty.h"
#include "platform/render/Material.h"
#include "tests/player/HandRig.h"

namespace skraal::test {
namespace {

using Skraal::ObjectNames;
using Skraal::StateEnum;
using Skraal::TypeEnum;
using Events = std::vector<std::string>;

// One aimed frame at a task object, then (when the drop button was offered) one press of it.
struct Row {
    // Becomes the end of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    TypeEnum type;
    StateEnum state;
    ObjectNames object;
    // The carried item by its enum name, "NONE" for empty hands. It need not match the object:
    // FUEL is completed by carrying "FUEL_GALLON".
    const char* carried = "NONE";
    const char* usable = "NONE";
    // The hand's task number before aiming. It can decide the offer: a carried LIGHT is offered at
    // 2 but not at 3.
    int task = 0;
    // With PIPE carried, a pipe is offered while this is false and no longer when it is true; an
    // engine cover shows " need screw driver" instead of an offer.
    bool finishedLook = false;  // the record's applied look is its finished one
    // After the aimed frame.
    TypeEnum typeAfter = TypeEnum::FOUNDABLE;
    // Aiming alone can move the state on: an INCOMPLETE foundable is INPROCCESS after the frame
    // and shows its hint. The default suits the many rows that start and stay INPROCCESS.
    StateEnum stateAfter = StateEnum::INPROCCESS;
    const char* shown = "";  // the item-name text
    bool offered = false;
    // Compared as a whole list, so order and repeats count; the empty default means that no event
    // may be raised.
    Events raised = {};
    // Defaults to 0 and not to the row's own task, so a row starting at 2 has to give 2 here as
    // well.
    int taskAfter = 0;
    // After pressing the drop button.
    StateEnum stateDropped = StateEnum::INPROCCESS;
    // Apart from stateDropped because the two can differ: EngineCoverPutOn gets the finished look
    // yet stays INPROCCESS.
    bool finishedDropped = false;
    // Only the events of the press itself, in order, such as "LevelComplete" and then "FUEL" for
    // delivered fuel.
    Events raisedDropped = {};
    // A press may count up or start over: PipeFirstStep goes from 0 to 1, PipeAtTaskTwo from 2 to
    // 0.
    int taskDropped = 0;
};

class TaskObjectRulesTest : public HandRig, public ::testing::WithParamInterface<Row> {
  protected:
    // The looks are told apart by address, so two plain materials are enough. They belong to the
    // fixture because the record keeps only pointers to them, and so they outlive it.
    platform::Material unfinished;
    platform::Material finished;
};

// A text found nowhere else in the table, so seeing it proves that the record's own hint was
// shown.
constexpr const char* kHint = "THE HINT";

// The order of the rules shows where several could apply: in EngineCoverWhileScrewUsable the
// player carries FAN, not the cover, yet "SCREW" is raised and no hint appears, because the usable
// screw is dealt with first.
TEST_P(TaskObjectRulesTest, AimingAppliesTheFirstMatchingRuleAndTheOfferCompletesTheObject) {
    const Row& row = GetParam();
    Skraal::ActProperty record;
    record.type = row.type;
    record.state = row.state;
    record.objectName = row.object;
    record.text = kHint;
    record.objMaterial = &finished;
    // mainMaterial is the look in use and objMaterial the finished one; pointing both at the same
    // material is what makes an object count as already finished.
    record.mainMaterial = row.finishedLook ? &finished : &unfinished;
    // Both items are set even when they are "NONE", or a value left in the shared instance by an
    // earlier row could choose another rule.
    UserData::_Instance().setPickItem(row.carried);
    UserData::_Instance().setUseableItem(row.usable);
    hand->task = row.task;

    record.defaultMaterial = record.mainMaterial;
    // The object starts out of sight (a finished one switches its collider off there, as a level
    // finished before would), then a running level brings it before the eyes.
    platform::GameObject& object = taskObject(record).gameObject();
    // Remembers where taskObject put the object, before the eyes, so that it can be brought back
    // there exactly.
    const platform::Vector3 place = object.transform().position();
    object.transform().setPosition({0, -30, 0});
    game.frames(1);
    // Without this a row with finishedLook would be missed by the ray, and PipeAlreadyFitted,
    // which expects nothing to happen, would pass without testing its rule.
    object.getComponent<platform::BoxCollider>()->setEnabled(true);
    object.transform().setPosition(place);
    // Just one frame, because a rule can change what the next frame would meet: NoteWhileCarrying
    // ends as INTREACTABLE, a type that has a rule of its own.
    game.frames(1);
    EXPECT_EQ(record.type, row.typeAfter);
    EXPECT_EQ(record.state, row.stateAfter);
    EXPECT_EQ(itemName(), row.shown);
    EXPECT_EQ(dropOffered(), row.offered);
    EXPECT_EQ(events->seen, row.raised);
    EXPECT_EQ(hand->task, row.taskAfter);
    // Aiming at a useable object makes it the usable item under its enum name: the Useable row
    // starts with "NONE" and ends with "SCREW".
    if (row.type == TypeEnum::USEABLE) {
        EXPECT_EQ(UserData::_Instance().getUsableItem(), platform::enumName(row.object));
    }
    // Without an offer there is nothing to press, and the row's fields for after the press are
    // never read.
    if (!row.offered) return;

    // The player looks away before pressing: the offer still completes the object it was made for.
    object.transform().setPosition({0, -30, 0});
    game.frames(1);
    // Cleared after the frame of looking away, so the list compared below holds nothing from
    // aiming or from that frame.
    events->seen.clear();
    pressDrop();
    EXPECT_EQ(record.state, row.stateDropped);
    // True only when the finished material is the one in use. LightAtTaskTwo expects false: its
    // press leaves look, state and task as they were.
    EXPECT_EQ(record.mainMaterial == &finished, row.finishedDropped);
    EXPECT_EQ(events->seen, row.raisedDropped);
    EXPECT_EQ(hand->task, row.taskDropped);
    EXPECT_FALSE(dropOffered()) << "the button hides itself";
}

// clang-format off
const Row kRows[] = {
    {"NoteWithNothingCarried", TypeEnum::NOTE, StateEnum::NONE, ObjectNames::CHAIN, "NONE", "NONE", 0, false,
     TypeEnum::NOTE, StateEnum::NONE, kHint},
    {"NoteWhileCarrying", TypeEnum::NOTE, StateEnum::NONE, ObjectNames::CHAIN, "FUEL_GALLON", "NONE", 0, false,
     TypeEnum::INTREACTABLE, StateEnum::NONE},
    {"Interactable", TypeEnum::INTREACTABLE, StateEnum::NONE, ObjectNames::CHAIN, "NONE", "NONE", 0, false,
     TypeEnum::NONE, StateEnum::NONE, "", false, {"CHAIN"}},
    {"Useable", TypeEnum::USEABLE, StateEnum::NONE, ObjectNames::SCREW, "NONE", "NONE", 0, false,
     TypeEnum::USEABLE, StateEnum::NONE},
    {"FoundableIncomplete", TypeEnum::FOUNDABLE, StateEnum::INCOMPLETE, ObjectNames::FUEL, "NONE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"CompleteFuelGallonAtTaskTwo", TypeEnum::FOUNDABLE, StateEnum::COMPLETE, ObjectNames::FUEL_GALLON, "NONE", "NONE", 2,
     false, TypeEnum::FOUNDABLE, StateEnum::COMPLETE, "", false, {"FUEL_GALLON"}, 2},
    {"CompleteFuelGallonAtTaskOne", TypeEnum::FOUNDABLE, StateEnum::COMPLETE, ObjectNames::FUEL_GALLON, "NONE", "NONE", 1,
     false, TypeEnum::FOUNDABLE, StateEnum::COMPLETE, "", false, {}, 1},
    {"Pickable", TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::FUEL_GALLON, "NONE", "NONE", 0, false,
     TypeEnum::PICKABLE, StateEnum::INCOMPLETE},
    {"TypeNone", TypeEnum::NONE, StateEnum::INCOMPLETE, ObjectNames::FUEL, "FUEL_GALLON", "NONE", 0, false,
     TypeEnum::NONE, StateEnum::INCOMPLETE},
    {"FoundableStateNone", TypeEnum::FOUNDABLE, StateEnum::NONE, ObjectNames::FUEL, "FUEL_GALLON", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::NONE},
    {"EngineDelivered", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE, "ENGINE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint, true, {}, 0, StateEnum::COMPLETE, true, {"LevelComplete"}},
    {"EngineMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE, "FAN", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"FuelDelivered", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL, "FUEL_GALLON", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::COMPLETE, true, {"LevelComplete", "FUEL"}},
    {"FuelMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL, "PIPE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"FanDelivered", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FAN, "FAN", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::COMPLETE, true, {"LevelComplete"}},
    {"LeverDelivered", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::SPEED_BOAD_LEAVER, "SPEED_BOAD_LEAVER",
     "NONE", 0, false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::COMPLETE, true,
     {"LevelComplete"}},
    {"WireDelivered", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::WIRE, "WIRE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::COMPLETE, true, {"LevelComplete"}},
    {"WireMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::WIRE, "RADIO", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"RadioDelivered", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::RADIO, "RADIO", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::COMPLETE, true, {"LevelComplete"}},
    {"EngineCoverWhileScrewUsable", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE_COVER, "FAN", "SCREW",
     0, false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", false, {"SCREW"}},
    {"EngineCoverNeedsTheScrewDriver", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE_COVER,
     "ENGINE_COVER", "NONE", 0, true, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, " need screw driver"},
    {"EngineCoverPutOn", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE_COVER, "ENGINE_COVER", "NONE", 0,
     false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::INPROCCESS, true, {}},
    {"EngineCoverMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::ENGINE_COVER, "NONE", "NONE", 0,
     false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"LightAtTaskTwo", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::LIGHT, "LIGHT", "NONE", 2, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 2, StateEnum::INPROCCESS, false, {}, 2},
    {"LightAtTaskThree", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::LIGHT, "LIGHT", "NONE", 3, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", false, {}, 3},
    {"LightMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::LIGHT, "NONE", "NONE", 2, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint, false, {}, 2},
    {"PipeAtTaskTwo", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::PIPE, "PIPE", "NONE", 2, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 2, StateEnum::COMPLETE, true, {"FUEL_GALLON"}, 0},
    {"PipeFirstStep", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::PIPE, "PIPE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::COMPLETE, true, {}, 1},
    {"PipeAlreadyFitted", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::PIPE, "PIPE", "NONE", 0, true,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS},
    {"PipeMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::PIPE, "NONE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"FuelGallonFirstCan", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL_GALLON, "FUEL_GALLON", "NONE", 0,
     false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 0, StateEnum::INPROCCESS, true, {}, 1},
    {"FuelGallonAtTaskTwo", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL_GALLON, "FUEL_GALLON", "NONE", 2,
     true, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, "", true, {}, 2, StateEnum::COMPLETE, true, {"FUEL_GALLON"}, 0},
    {"FuelGallonWithThePipeAtTaskTwo", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL_GALLON, "PIPE",
     "NONE", 2, false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint, false, {"FUEL_GALLON"}, 2},
    {"FuelGallonWithThePipe", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL_GALLON, "PIPE", "NONE", 0,
     false, TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"FuelGallonMissing", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::FUEL_GALLON, "NONE", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, kHint},
    {"OtherName", TypeEnum::FOUNDABLE, StateEnum::INPROCCESS, ObjectNames::CHAIN, "CHAIN", "NONE", 0, false,
     TypeEnum::FOUNDABLE, StateEnum::INPROCCESS},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Hand, TaskObjectRulesTest, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace skraal::test
