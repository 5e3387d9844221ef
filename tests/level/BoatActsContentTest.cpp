/*
 * Loads the game's act records by id and checks the values they start with. Live records and their
 * "Default" twins go through the same checks, so a record that was edited without its twin shows
 * up here. No scene is started; the records come straight from the assets of a fresh TestContext.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/ActProperty.h"
#include "platform/render/Material.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using Skraal::ActProperty;
using Skraal::ObjectNames;

// The game's act records: one boat slot per stage in stage order, then the lights of the last stage.
TEST(BoatActsContentTest, EachActLoadsAsAnUnfinishedSlotAndItsDefaultIsAPristineCopy) {
    const struct {
        const char* id;
        ObjectNames name;
    } acts[] = {
        {"ActBoatFuel", ObjectNames::FUEL},
        {"ActBoatEngine", ObjectNames::ENGINE},
        {"ActBoatFan", ObjectNames::FAN},
        {"ActBoatEngineCover", ObjectNames::ENGINE_COVER},
        {"ActBoatLever", ObjectNames::SPEED_BOAD_LEAVER},
        {"ActBoatWire", ObjectNames::WIRE},
        {"ActBoatRadio", ObjectNames::RADIO},
        {"ActBoatLights", ObjectNames::LIGHT},
    };
    TestContext game;
    auto& assets = game.world().assets();
    auto* unfinished = assets.get<platform::Material>("BoatPartUnfinished");
    auto* finished = assets.get<platform::Material>("BoatPartFinished");
    // Without this stop, a missing material would be null and would compare equal to a record
    // whose own material is null as well.
    ASSERT_TRUE(unfinished && finished);
    for (const auto& a : acts) {
        auto* live = assets.get<ActProperty>(a.id);
        // The id of the untouched twin is the live id plus "Default", as in ActBoatFuel and
        // ActBoatFuelDefault.
        auto* pristine = assets.get<ActProperty>(std::string(a.id) + "Default");
        ASSERT_TRUE(live && pristine) << a.id;
        for (const ActProperty* p : {live, pristine}) {
            EXPECT_EQ(p->state, Skraal::StateEnum::INCOMPLETE) << a.id;
            EXPECT_EQ(p->type, Skraal::TypeEnum::FOUNDABLE) << a.id;
            EXPECT_EQ(p->objectName, a.name) << a.id;
            // An unfinished slot has the unfinished look both as its current and as its default
            // material; the finished look waits in objMaterial.
            EXPECT_EQ(p->mainMaterial, unfinished) << a.id;
            EXPECT_EQ(p->defaultMaterial, unfinished) << a.id;
            EXPECT_EQ(p->objMaterial, finished) << a.id;
        }
        EXPECT_FALSE(live->text.empty()) << a.id << " needs a prompt";
        // They must be two objects: with one shared object, a change made to the live record in
        // play would change the default too.
        EXPECT_NE(live, pristine) << a.id;
    }
}

// The fuel gallon of the first stage is a carried task item, not a slot of the boat.
TEST(BoatActsContentTest, TheFuelGallonIsAPickableTaskItem) {
    TestContext game;
    auto& assets = game.world().assets();
    for (const char* id : {"ActFuelGallon", "ActFuelGallonDefault"}) {
        auto* p = assets.get<ActProperty>(id);
        // Stops here on a missing record, since the checks below read through the pointer.
        ASSERT_TRUE(p) << id;
        EXPECT_EQ(p->type, Skraal::TypeEnum::PICKABLE) << id;
        EXPECT_EQ(p->objectName, ObjectNames::FUEL_GALLON) << id;
        EXPECT_EQ(p->state, Skraal::StateEnum::INCOMPLETE) << id;
    }
}

}  // namespace
}  // namespace skraal::test
