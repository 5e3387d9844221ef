#include "platform/Reflection.h"
#include "tests/inventory/InventoryRig.h"

SKRAAL_CLASS_AS(skraal::test::DoorStandIn, "DoorStandIn") {
    c.base<platform::Behaviour>();
    c.method("UnlockDoor", &skraal::test::DoorStandIn::UnlockDoor);
}

namespace skraal::test {
namespace {

class KeyTest : public InventoryRig {
  protected:
    void pickKey() { pick({"CELLAR KEY", ItemType::Key, 0, 0, nullptr, &door->gameObject()}); }
};

TEST_F(KeyTest, AnEquippedKeyKeepsItsDoorThroughUnequipAndEquipAgain) {
    pickKey();
    equip(general(0));
    EXPECT_EQ(keySlot().itemName, "CELLAR KEY");
    EXPECT_EQ(keySlot().itemType, ItemType::Key);
    EXPECT_EQ(keySlot().TargetObject.get(), &door->gameObject());
    EXPECT_TRUE(general(0).Empty);
    // Back to six, because an equipped key no longer takes up a general slot.
    EXPECT_EQ(inventory().freeSlots, 6);

    destroy(keySlot());
    EXPECT_TRUE(keySlot().Empty);
    EXPECT_EQ(general(0).itemType, ItemType::Key);
    EXPECT_EQ(general(0).TargetObject.get(), &door->gameObject()) << "unequipped with its door";
    EXPECT_EQ(inventory().freeSlots, 5);
    EXPECT_EQ(door->unlocks, 0);

    equip(general(0));
    EXPECT_EQ(keySlot().TargetObject.get(), &door->gameObject()) << "and equipped again with it";
}

TEST_F(KeyTest, UsingTheEquippedKeyUnlocksItsDoorAndUsesTheKeyUpWithoutFreeingASlot) {
    pickKey();
    pick({"BANDAGE", ItemType::Medikit, 0, 10});
    equip(general(0));
    const int freeBefore = inventory().freeSlots;
    use(keySlot());
    EXPECT_EQ(door->unlocks, 1);
    EXPECT_TRUE(keySlot().Empty) << "used up whether or not the door was locked";
    EXPECT_EQ(inventory().freeSlots, freeBefore);
    use(keySlot());
    EXPECT_EQ(door->unlocks, 1) << "nothing left to use";
    EXPECT_EQ(errorText(), "EMPTY SLOT");
}

TEST_F(KeyTest, AKeyWhoseDoorIsGoneIsStillUsedUp) {
    pickKey();
    equip(general(0));
    // With its door destroyed the key has nothing to unlock, yet using it must still empty the
    // slot.
    world().destroy(door->gameObject());
    game.frames(1);
    use(keySlot());
    EXPECT_TRUE(keySlot().Empty);
}

}  // namespace
}  // namespace skraal::test
