// The inventory as a level places it: the InventoryUI template on the HUD canvas, told which HUD parts
// to hide, beside the player template carrying the message line's manager.
#include <gtest/gtest.h>

#include "engine/runtime/ObjectFileLoader.h"
#include "inventory/Noct_InventoryItem.h"
#include "inventory/Noct_InventoryManager.h"
#include "inventory/Noct_UITextManager.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Loads the placement scene from the test data and finds its objects by path, so renaming an
// object on one of these paths breaks the tests.
class PlacementTest : public ::testing::Test {
  protected:
    PlacementTest() {
        platform::ObjectFileLoader loader(game.world(), game.context().assets());
        game.world().core().adopt(loader.loadScene(SKRAAL_TEST_DATA "/content/InventoryPlacement.json"));
        player = game.world().find("Player");
        platform::GameObject& view = player->transform().find("CameraPivot/MouseLook/Camera")->gameObject();
        blur = view.getComponent<platform::BlurEffect>();
        // The blur is added only if the placed camera has none, and is switched off, so that
        // finding it enabled later shows that opening the panel did it.
        if (!blur) blur = &view.addComponent<platform::BlurEffect>();
        blur->setEnabled(false);
        game.frames(2);
    }
    // The flag is class-wide and outlives the scene; left up, it would make the next test start
    // with an open inventory.
    ~PlacementTest() override { Noct_InventoryManager::inventoryOpen = false; }

    platform::Text& text(const std::string& path) {
        // Dereferences what it finds, so the path must lead to an active object with a Text.
        return *game.world().find(path)->getComponent<platform::Text>();
    }

    TestContext game;
    platform::GameObject* player = nullptr;
    platform::BlurEffect* blur = nullptr;
};

TEST_F(PlacementTest, ThePlacedInventoryOpensOverTheHudAndCountsItsSlots) {
    auto* inventory = game.world().findObjectOfType<Noct_InventoryManager>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->Player.get(), player);
    EXPECT_EQ(inventory->totalSlots, 6);

    auto& item = game.world().createObject("Medikit").addComponent<Noct_InventoryItem>();
    item.itemName = "MEDIKIT";
    item.itemType = ItemType::Medikit;
    item.HealthValue = 25;
    item.AddItem();
    // The button is down for a single frame and then released, which makes one press.
    game.context().input().setButton("Inventary", true);
    game.frames(1);
    game.context().input().setButton("Inventary", false);

    EXPECT_TRUE(Noct_InventoryManager::inventoryOpen);
    EXPECT_TRUE(blur->enabled());
    // A search by path gives nothing for a hidden object, so an empty result means the HUD is off.
    EXPECT_FALSE(game.world().find("/Canvas/Hud")) << "the HUD is hidden while the panel is open";
    // Six slots less the one the medikit took leaves 5 free.
    EXPECT_EQ(text("/Canvas/InventoryUI/Inventory/SlotCounter").text, "5 / 6");
}

TEST_F(PlacementTest, TheMessageLineIsTheHudTextNamedItemInteraction) {
    player->sendMessage("ShowTextInfo", std::string("ITEM PICKED"));
    EXPECT_EQ(text("/Canvas/Hud/itemInteraction").text, "ITEM PICKED");
}

}  // namespace
}  // namespace skraal::test
