// Installing a service: the context keeps it for the run and puts it in its slot of the world's services.
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/Ui.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

TEST(ContextProvide, FillsOnlyTheNamedSlot) {
    TestContext game;
    const platform::Services before = game.world().services();
    platform::Ui& ui = game.context().provide(&platform::Services::ui, std::make_unique<platform::Ui>());
    const platform::Services& after = game.world().services();
    EXPECT_EQ(after.ui, &ui);
    EXPECT_NE(after.ui, before.ui);
    EXPECT_EQ(after.render, before.render);
    EXPECT_EQ(after.physics, before.physics);
    EXPECT_EQ(after.scenes, before.scenes);
    ui.setDragThreshold(7);
    game.frames(1);
    EXPECT_EQ(game.world().services().ui->dragThreshold(), 7);
}

}  // namespace
}  // namespace skraal::test
