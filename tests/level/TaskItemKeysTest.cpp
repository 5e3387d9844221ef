#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "level/TypeEnum.h"
#include "platform/Enum.h"
#include "platform/Prefs.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// The store writes the carried and the used task item under the names of their task types, which it
// spells out itself: a renamed type must not move the saved items to another key.
TEST(TaskItemKeysTest, TheCarriedAndUsedItemsAreStoredUnderTheirTaskTypeNames) {
    TestContext game;
    auto& store = game.world().prefs();
    UserData::_Instance().setPickItem("FUEL_GALLON");
    UserData::_Instance().setUseableItem("CUTTER");
    EXPECT_EQ(store.getString(platform::enumName(Skraal::TypeEnum::PICKABLE)), "FUEL_GALLON");
    EXPECT_EQ(store.getString(platform::enumName(Skraal::TypeEnum::USEABLE)), "CUTTER");
}

}  // namespace
}  // namespace skraal::test
