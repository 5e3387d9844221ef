/*
 * Plays the inventory through the rig's pick, equip, use and destroy helpers and checks that the
 * free slot count keeps up with what the slots hold. The helpers open the inventory themselves and
 * tap its panel controls, so a test only names the slot it means. The number shown is read after a
 * frame has run, while freeSlots is also read right after a pick. Slot positions matter
 * throughout: items take the lowest empty slot and stay there when a neighbour leaves.
 */
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

class CounterTest : public InventoryRig {};

TEST_F(CounterTest, TheFreeSlotCounterFollowsEveryPickEquipUnequipUseAndDestroy) {
    EXPECT_EQ(inventory().totalSlots, 6);
    EXPECT_EQ(counter(), "6 / 6");

    pickPistol();
    pick({"BULLETS", ItemType::Ammo, 12, 0, pistol});
    pick({"APPLE", ItemType::Eatable, 0, 10});
    game.frames(1);
    EXPECT_EQ(counter(), "3 / 6");

    equip(general(0));
    game.frames(1);
    EXPECT_EQ(counter(), "4 / 6") << "equipping frees the general slot";
    EXPECT_EQ(holster->currentGun.get(), pistol);

    // The pointer goes straight to the component's counter, so reading it again after the use
    // gives the new value to compare with the copy in spare.
    auto* magazines = &pistol->getComponent<Noct_FireWeapon>()->magazines;
    const int spare = *magazines;
    use(general(1));
    game.frames(1);
    EXPECT_EQ(counter(), "5 / 6") << "the ammunition is used up";
    EXPECT_EQ(*magazines, spare + 12);

    // The apple is still in slot 2 although slots 0 and 1 are empty by now, because slots do not
    // close up.
    destroy(general(2));
    game.frames(1);
    EXPECT_EQ(counter(), "6 / 6");

    // On an equipped slot the destroy button unequips: the pistol returns to general slot 0 and
    // the count drops from 6 to 5.
    destroy(firegunSlot());
    game.frames(1);
    EXPECT_EQ(counter(), "5 / 6") << "unequipping takes a general slot";
    EXPECT_EQ(general(0).itemName, "PISTOL");
    EXPECT_EQ(general(0).WeaponTarget.get(), pistol);
    EXPECT_TRUE(firegunSlot().Empty);
    EXPECT_EQ(holster->currentGun.get(), nullptr) << "the holster forgets the firearm";
    EXPECT_EQ(errorAlpha(), 0) << "none of this is a refusal";
}

TEST_F(CounterTest, AFullInventoryTakesNothingMore) {
    for (int i = 0; i < 6; ++i) pick({"STONE" + std::to_string(i), ItemType::OnlyExamination});
    pick({"ONE TOO MANY", ItemType::Medikit, 0, 25});
    game.frames(1);
    EXPECT_EQ(inventory().freeSlots, 0);
    EXPECT_EQ(counter(), "0 / 6");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(general(i).itemName, "STONE" + std::to_string(i)) << "in filling order";
}

TEST_F(CounterTest, AnItemWithoutATypeIsNotTakenSoTheCountStaysTrue) {
    pick({"MYSTERY", ItemType::NONE});
    game.frames(1);
    EXPECT_EQ(inventory().freeSlots, 6);
    EXPECT_EQ(counter(), "6 / 6");
    bool warned = false;
    for (const auto& record : game.log().records())
        warned |= record.level == platform::LogLevel::Warning &&
                  record.text == "Inventory: MYSTERY has no item type and is not taken";
    EXPECT_TRUE(warned);
    // Six further picks must bring the count from 6 to 0, which fails if the untyped item had kept
    // a slot.
    for (int i = 0; i < 6; ++i) pick({"STONE" + std::to_string(i), ItemType::OnlyExamination});
    EXPECT_EQ(inventory().freeSlots, 0) << "all six slots still take items";
}

TEST_F(CounterTest, AnEmptiedSlotIsFilledFirstAgain) {
    pick({"MEDIKIT", ItemType::Medikit, 0, 25});
    pick({"BANDAGE", ItemType::Medikit, 0, 10});
    destroy(general(0));
    pick({"BATTERY", ItemType::FlashlightBatteries});
    EXPECT_EQ(general(0).itemName, "BATTERY");
    EXPECT_EQ(general(1).itemName, "BANDAGE");
    // Six slots less three picks plus one destroyed item leaves 4.
    EXPECT_EQ(inventory().freeSlots, 4);
}

}  // namespace
}  // namespace skraal::test
