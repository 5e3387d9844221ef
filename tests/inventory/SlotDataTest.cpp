/*
 * Follows an item's data from the pick into an inventory slot and on to the labels of the details
 * panel. The tests pick items, which fill the general slots in order from 0, then read the slot's
 * fields directly or select a slot and read the label texts. The labels are read after a frame has
 * run, since the panel is given that frame to show a new selection. Emptying is covered twice: by
 * resetting the slot itself and by destroying its item through the rig.
 */
#include "platform/ui/Image.h"
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

class SlotDataTest : public InventoryRig {};

TEST_F(SlotDataTest, ASlotKeepsACopyOfThePickedItemWhoseObjectIsGoneAtTheEndOfTheFrame) {
    platform::Sprite ammoIcon;
    Noct_InventoryItem& item =
        pick({"SHELLS", ItemType::Ammo, 8, 0, rifle, &door->gameObject(), "For the rifle", &ammoIcon});
    // The Ref turns false once its object is destroyed, which a plain reference cannot show. After
    // the next frame, item must not be read any more.
    platform::Ref<platform::GameObject> picked = &item.gameObject();
    EXPECT_TRUE(picked) << "still there in the frame it was picked";

    game.frames(1);
    EXPECT_FALSE(picked) << "destroyed at the end of the frame";
    Noct_InventorySlot& s = general(0);
    EXPECT_FALSE(s.Empty);
    EXPECT_EQ(s.itemName, "SHELLS");
    EXPECT_EQ(s.itemInfo, "For the rifle");
    EXPECT_EQ(s.itemType, ItemType::Ammo);
    EXPECT_EQ(s.AmmosQuantity, 8);
    EXPECT_EQ(s.WeaponTarget.get(), rifle);
    EXPECT_EQ(s.TargetObject.get(), &door->gameObject());
    EXPECT_EQ(s.icon(), &ammoIcon);
    EXPECT_EQ(s.gameObject().getComponent<platform::Image>()->sprite, &ammoIcon) << "the slot shows the item";
}

TEST_F(SlotDataTest, AResetSlotIsEmptyAndShowsItsDefaultIcon) {
    // The slot is filled first, so that the empty values below can come from the reset alone.
    pick({"KNIFE", ItemType::Melee, 0, 0, knife});
    Noct_InventorySlot& s = general(0);
    ASSERT_NE(s.defaultIcon, nullptr) << "the template gives every slot a picture for empty";
    s.ResetSlot();
    EXPECT_TRUE(s.Empty);
    EXPECT_EQ(s.itemType, ItemType::NONE);
    EXPECT_EQ(s.itemName, "");
    EXPECT_EQ(s.WeaponTarget.get(), nullptr);
    EXPECT_EQ(s.icon(), s.defaultIcon);
}

TEST_F(SlotDataTest, AnItemTypeOutsideTheListKeepsTheShownTypeLabel) {
    pick({"BANDAGE", ItemType::Medikit, 0, 10});
    // 42 matches no listed item type; the cast lets it into the slot unchanged.
    pick({"ODDITY", static_cast<ItemType>(42)});
    select(general(0));
    // This frame puts MEDIKIT on the type label, the text that must still stand after the odd item
    // is selected.
    game.frames(1);
    select(general(1));
    game.frames(1);
    EXPECT_EQ(text("Details/ItemName"), "ODDITY");
    EXPECT_EQ(text("Details/ItemType"), "MEDIKIT") << "no label for it; the last one stays";
    EXPECT_EQ(text("Details/AmmoHealthValue"), "FOUNDABLE");
}

TEST_F(SlotDataTest, TheDetailsShowTheSelectedSlot) {
    pick({"BANDAGE", ItemType::Medikit, 0, 12.5f, nullptr, nullptr, "Stops the bleeding"});
    pick({"BULLETS", ItemType::Ammo, 30, 0, pistol});
    pick({"TORCH", ItemType::Flashlight});
    openInventory();
    game.frames(1);
    // Three slots are filled but none is selected, so the labels show the placeholder and not the
    // first item.
    for (const char* detail :
         {"Details/ItemName", "Details/ItemInfo", "Details/ItemType", "Details/AmmoHealthValue"})
        EXPECT_EQ(text(detail), "NO ITEM SELECTED") << detail;

    struct Shown {
        int slot;
        const char* name;
        const char* info;
        const char* type;
        // What the value label shows depends on the type: the healing amount for a medikit (12.5),
        // the quantity for ammo (30), and FOUNDABLE for the flashlight, which has neither.
        const char* value;
    };
    for (const Shown& shown : {Shown{0, "BANDAGE", "Stops the bleeding", "MEDIKIT", "12.5"},
                               Shown{1, "BULLETS", "A BULLETS", "AMMO", "30"},
                               Shown{2, "TORCH", "A TORCH", "FLASHLIGHT", "FOUNDABLE"}}) {
        select(general(shown.slot));
        game.frames(1);
        EXPECT_EQ(text("Details/ItemName"), shown.name);
        EXPECT_EQ(text("Details/ItemInfo"), shown.info);
        EXPECT_EQ(text("Details/ItemType"), shown.type);
        EXPECT_EQ(text("Details/AmmoHealthValue"), shown.value);
    }

    // The loop ended on slot 2, so this empties the slot that is still selected; the text differs
    // from the one for no selection.
    destroy(general(2));
    game.frames(1);
    for (const char* detail :
         {"Details/ItemName", "Details/ItemInfo", "Details/ItemType", "Details/AmmoHealthValue"})
        EXPECT_EQ(text(detail), "EMPTY SLOT") << "the selected slot was emptied: " << detail;
}

}  // namespace
}  // namespace skraal::test
