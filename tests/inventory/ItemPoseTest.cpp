/*
 * Checks that examining an item brings it to a point its Distance ahead of the main camera, and
 * that restoring it brings back its old position and turn.
 */
#include "platform/render/Camera.h"
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

class ItemPoseTest : public InventoryRig {};

TEST_F(ItemPoseTest, AnExaminedItemFloatsBeforeTheCameraAndGoesBackToWhereItLay) {
    platform::GameObject& object = world().createObject("Jar");
    object.transform().setPosition({3, 0.5f, 4});
    object.transform().setEulerAngles({0, 90, 0});
    auto& item = object.addComponent<Noct_InventoryItem>();
    item.Distance = 0.6f;
    game.frames(1);
    // The test sets no player on the item; after one frame it holds the rig's.
    EXPECT_EQ(item.player.get(), player);

    platform::Camera* view = platform::Camera::main();
    ASSERT_NE(view, nullptr);
    // Worked out before Examine is sent, so it rests on the camera's pose at that moment.
    const platform::Vector3 before = view->transform().position() + view->transform().forward() * 0.6f;
    object.sendMessage("Examine");
    EXPECT_NEAR((object.transform().position() - before).magnitude(), 0, 1e-4f);

    object.sendMessage("RestorePos");
    EXPECT_NEAR((object.transform().position() - platform::Vector3{3, 0.5f, 4}).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(object.transform().eulerAngles().y, 90, 1e-3f);
}

}  // namespace
}  // namespace skraal::test
