// The inventory button on every device the game is played with.
#include <gtest/gtest.h>

#include "engine/input/InputBindings.h"

namespace skraal::test {
namespace {

TEST(InventaryBinding, KeysIAndTabTheGamepadBackButtonAndTheOnScreenButtonOpenTheInventory) {
    const auto bindings = skraal::engine::InputBindings::defaults();
    for (const char* device : {"key:I", "key:Tab", "gamepad:back", "touch:inventory"}) {
        platform::Input input;
        skraal::engine::BoundValues last;
        bindings.apply({{device}, {}}, input, last);
        input.beginFrame(1);
        EXPECT_TRUE(input.buttonDown("Inventary")) << device;
    }
}

}  // namespace
}  // namespace skraal::test
