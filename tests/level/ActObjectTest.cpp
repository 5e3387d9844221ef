/*
 * Exercises a task object whose look, visibility and collider follow from a record of type, state
 * and name. Each test builds an object bound to a record and its pristine twin, changes the record
 * or the surroundings, and then lets frames or physics steps run. Since the record is read in the
 * object's first frame, changes meant for the start step must come before it. The later tests
 * cover what the object does to others: landing on a receiver frees its item, and disabling it
 * switches on its targets. Raycasts and trigger entries confirm that a collider is really live and
 * not merely flagged so.
 */
#include "level/ActObject.h"

#include <gtest/gtest.h>

#include <string>

#include "inventory/Noct_InventoryItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/level/TriggerWalk.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ActProperty;
using Skraal::ObjectNames;
using Skraal::StateEnum;
using Skraal::TypeEnum;

// Counts the trigger entries its object hears.
class EntryCounter : public platform::Behaviour {
  public:
    // Only ever counts up; a test reads it before and after the step it cares about.
    int entries = 0;
    void onTriggerEnter(platform::Collider&) override { ++entries; }
};

// One task object with a renderer and a unit box at the origin, bound to a record of the fixture content.
class ActObjectTest : public ::testing::Test {
  protected:
    // Runs no frame, so the caller can still change the record before the start step reads it. The
    // pristine twin is found by suffix: "ActPart0" goes with "ActPart0Default". The box sits at
    // the origin, where somethingAtTheOrigin looks for it.
    Skraal::ActObject& makeTask(const std::string& record = "ActPart0") {
        auto& object = game.world().createObject("Task");
        object.addComponent<platform::MeshRenderer>();
        object.addComponent<platform::BoxCollider>();
        auto& act = object.addComponent<Skraal::ActObject>();
        act.property = game.world().assets().get<ActProperty>(record);
        act.defaultProperty = game.world().assets().get<ActProperty>(record + "Default");
        return act;
    }
    platform::Material* material(const std::string& id) {
        return game.world().assets().get<platform::Material>(id);
    }
    // The material the renderer really uses, which can differ from the mainMaterial held in the
    // record.
    platform::Material* drawn(const Skraal::ActObject& act) {
        return act.getComponent<platform::Renderer>()->material;
    }
    static bool colliderOn(const Skraal::ActObject& act) {
        return act.getComponent<platform::Collider>()->enabled();
    }
    // Whether a ray dropped onto the origin from above meets anything.
    bool somethingAtTheOrigin() { return game.world().physics().raycast({0, 5, 0}, {0, -1, 0}); }

    TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
};

TEST_F(ActObjectTest, TheStartStepAppliesTheRecord) {
    const struct {
        TypeEnum type;
        StateEnum state;
        ObjectNames name;
        const char* drawnBefore;  // the renderer's material after the start; null: untouched
        // The record's mainMaterial after the start: incomplete objects fall back to "Unfinished",
        // while the other states keep what they held.
        const char* mainAfter;
        bool activeAfter;
        bool colliderAfter;
    } cases[] = {
        // The slot is drawn with the look its record held; only then does the record fall back.
        {TypeEnum::FOUNDABLE, StateEnum::INCOMPLETE, ObjectNames::ENGINE, "Finished", "Unfinished", true,
         true},
        {TypeEnum::FOUNDABLE, StateEnum::COMPLETE, ObjectNames::ENGINE, "Finished", "Finished", true, false},
        {TypeEnum::FOUNDABLE, StateEnum::COMPLETE, ObjectNames::FUEL, "Finished", "Finished", false, false},
        {TypeEnum::NOTE, StateEnum::COMPLETE, ObjectNames::ENGINE, nullptr, "Finished", true, false},
        {TypeEnum::PICKABLE, StateEnum::COMPLETE, ObjectNames::FUEL, nullptr, "Finished", false, false},
        {TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::FUEL, nullptr, "Unfinished", true, true},
        // A fan waits with its collider off until something makes it pickable again.
        {TypeEnum::PICKABLE, StateEnum::INCOMPLETE, ObjectNames::FAN, nullptr, "Unfinished", true, false},
        {TypeEnum::NOTE, StateEnum::INPROCCESS, ObjectNames::FAN, nullptr, "Finished", true, true},
    };
    for (const auto& c : cases) {
        auto& act = makeTask();
        ActProperty& p = *act.property;
        p.type = c.type;
        p.state = c.state;
        p.objectName = c.name;
        // Every case begins with the finished look, so "Unfinished" afterwards can only come from
        // the start step. All four fields are set anew each time, so nothing carries over from the
        // case before.
        p.mainMaterial = material("Finished");
        game.frames(1);
        const std::string where = std::string(platform::enumName(c.type)) + " " +
                                  std::string(platform::enumName(c.state)) + " " +
                                  std::string(platform::enumName(c.name));
        // A null here means that the renderer, created without a material, still has none.
        EXPECT_EQ(drawn(act), c.drawnBefore ? material(c.drawnBefore) : nullptr) << where;
        EXPECT_EQ(p.mainMaterial, material(c.mainAfter)) << where;
        EXPECT_EQ(act.gameObject().activeSelf(), c.activeAfter) << where;
        EXPECT_EQ(colliderOn(act), c.colliderAfter) << where;
        // The ray meets the box only if the object is active and its collider is on; either one
        // switched off must take it out of the simulation.
        EXPECT_EQ(somethingAtTheOrigin(), c.activeAfter && c.colliderAfter) << where;
        game.world().destroy(act.gameObject());
        // The destroyed object has to be gone before the next case, or its box could still answer
        // the ray at the origin.
        game.frames(1);
    }
}

TEST_F(ActObjectTest, ChangeMaterialAppliesTheSharedFinishedLook) {
    auto& act = makeTask();
    // The start step runs first, so the look checked below is the one changeMaterial set and not a
    // leftover of the start.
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
    // All three materials get a look that neither pristine value uses, so a field the reset forgot
    // would show up below. No frame runs in this test: the reset works without the start step.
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
    // The state is changed once more before the default is taken away, so a reset that wrote
    // anything to it would be noticed.
    act.defaultProperty = nullptr;
    act.resetToDefault();
    EXPECT_EQ(p.state, StateEnum::COMPLETE) << "without a default nothing changes";
}

TEST_F(ActObjectTest, DisableColliderTakesTheObjectOutOfTheSimulation) {
    auto& act = makeTask();
    // A complete object would lose its collider in the start step, and then there would be nothing
    // left to disable.
    act.property->state = StateEnum::INCOMPLETE;
    game.frames(1);
    ASSERT_TRUE(somethingAtTheOrigin());
    act.disableCollider();
    // No frame runs after the call, so both the flag and the ray show that it takes effect at
    // once.
    EXPECT_FALSE(colliderOn(act));
    EXPECT_FALSE(somethingAtTheOrigin());
}

// A crate dropped from above through a thin trigger volume at the origin.
TEST_F(ActObjectTest, LandingOnAReceiverHoldsTheObjectAndFreesItsItem) {
    const struct {
        const char* tag;
        bool withItem;
        bool held;
    } cases[] = {
        {"reciever", true, true},
        {"reciever", false, true},
        {"receiver", true, false},  // only the game's own spelling counts
        {"Untagged", true, false},
    };
    auto& world = game.world();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        auto& receiver = makeTriggerVolume(world, "Receiver", {0, 0, 0}, {2, 0.5f, 2});
        receiver.setTag(c.tag);
        auto& item = world.createObject("Item").addComponent<Noct_InventoryItem>();
        // Switched off beforehand, so that finding it enabled later means the landing did it.
        item.setEnabled(false);
        auto& crate = world.createObject("Crate");
        crate.transform().setPosition({0, 1.5f, 0});
        crate.addComponent<platform::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        auto& body = crate.addComponent<platform::Rigidbody>();
        auto& act = crate.addComponent<Skraal::ActObject>();
        // Without an item the pointer stays unset, and the landing must still hold the crate.
        if (c.withItem) act.inventoryItem = &item;
        // Each case counts only its own entries, not those logged by the cases before it.
        game.log().clear();

        physicsSteps(game, 40);  // 0.8 s: a free fall of about 3 m
        // The name is logged whatever the tag is; the tag decides only whether the crate is held.
        EXPECT_EQ(game.log().count("Receiver"), 1u) << "the receiver's name, once per entry";
        // Being held means turned kinematic, which takes the crate out of gravity's reach.
        EXPECT_EQ(body.isKinematic(), c.held);
        EXPECT_EQ(item.enabled(), c.held && c.withItem);
        // Starting at 1.5, a free fall of about 3 m ends near -1.6, well below -1.0, while a held
        // crate stays above -0.5. The gap between the limits keeps the two outcomes apart.
        const float y = crate.transform().position().y;
        if (c.held)
            EXPECT_GT(y, -0.5f) << "stopped while touching the receiver";
        else
            EXPECT_LT(y, -1.0f) << "fell through";

        // Everything is removed and a step is run, so the next crate does not fall through an old
        // receiver.
        world.destroy(receiver);
        world.destroy(item.gameObject());
        world.destroy(crate);
        physicsSteps(game);
    }
}

TEST_F(ActObjectTest, DisablingSwitchesOnItsTargetBoxColliderWithItsObject) {
    const struct {
        const char* what;
        bool holderActive;
    } cases[] = {{"inactive holder", false}, {"active holder", true}};
    auto& world = game.world();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The slot stands 5 units from the task object at the origin, so the task's own box cannot
        // enter it and the walker is the one to be counted.
        auto& slot = makeTriggerVolume(world, "Slot", {5, 0, 0});
        auto& entries = slot.addComponent<EntryCounter>();
        auto* box = slot.getComponent<platform::Collider>();
        // The collider is off in both cases and only the holder differs: disabling the task has to
        // switch on the collider alone or both.
        box->setEnabled(false);
        slot.setActive(c.holderActive);
        auto& walker = makeWalker(world, "Walker", "Untagged", {5, 0, 0});
        auto& act = makeTask();
        act.targetBoxCollider = box;
        physicsSteps(game, 3);
        // The walker already stands in the volume, but a collider that is off must report nothing;
        // this makes the count of 1 below meaningful.
        ASSERT_EQ(entries.entries, 0);

        // The component is disabled, not its object. Holder and collider are on immediately
        // afterwards, before any physics step.
        act.setEnabled(false);
        EXPECT_TRUE(slot.activeSelf());
        EXPECT_TRUE(box->enabled());
        physicsSteps(game);
        // The walker never moved: switching the volume on around it is enough for one entry.
        EXPECT_EQ(entries.entries, 1) << "the volume is live: the walker standing in it enters";

        for (auto* o : {&slot, &walker, &act.gameObject()}) world.destroy(*o);
        physicsSteps(game);
    }
}

TEST_F(ActObjectTest, DisablingSwitchesOnItsTargets) {
    auto& act = makeTask();
    auto& first = game.world().createObject("First");
    auto& second = game.world().createObject("Second");
    first.setActive(false);
    second.setActive(false);
    act.targetObj = {&first, &second};
    // The object lives through a frame first, with its targets still off, so it is the disabling
    // that switches them on.
    game.frames(1);
    act.setEnabled(false);
    // Checked without another frame, and for both entries, so the whole list is handled during the
    // disabling.
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
}

}  // namespace
}  // namespace skraal::test
