/*
 * Runs a table of refused actions through one test. Each row prepares the player, opens the panel,
 * may select a slot, and presses one of three buttons; the panel must then show the row's message
 * and nothing the player owns may change. A snapshot taken just before the press is compared with
 * one taken a frame later. A new refusal needs only a new row, unless its setup calls for a new
 * helper.
 */
#include <functional>

#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

enum class Action { Equip, Use, Destroy };

// Declared ahead because Refusal's setup takes a reference to the fixture, while the fixture in
// turn takes Refusal as its parameter.
class RefusalTest;

// A refusal: what the player has, the slot tapped (none: nothing selected) and the button pressed.
struct Refusal {
    const char* name;
    // May be null when the player needs nothing. It runs before the panel is opened.
    std::function<void(RefusalTest&)> setup;
    // A path below the panel, such as "Slot0" or "Equipped/KeySlot"; null leaves nothing selected.
    const char* slot;
    Action action;
    const char* message;
};

// The helpers are public because the setups in the table are lambdas outside the class and could
// not reach protected members.
class RefusalTest : public InventoryRig, public ::testing::WithParamInterface<Refusal> {
  public:
    // What the cases set up with.
    using InventoryRig::equip;
    using InventoryRig::flashlight;
    using InventoryRig::general;
    using InventoryRig::pick;
    using InventoryRig::pickKnife;
    using InventoryRig::pickPistol;
    using InventoryRig::pistol;
    using InventoryRig::rifle;
    // Relies on general slot 0 being free, so that the picked pistol lands there. Equipping
    // empties the slot again, and the next item picked goes into it.
    void equipPistol() {
        pickPistol();
        equip(general(0));
    }
    void equipKnife() {
        pickKnife();
        equip(general(0));
    }
    // Sets the charge and shows the arms, then runs a frame so the flashlight is out before the
    // panel opens.
    void flashlightOut(float charge) {
        flashlight->health = charge;
        flashlight->ArmsAnims->setActive(true);
        game.frames(1);
    }
    // Picks stones until no general slot is free. Equipped items do not count, so after equipping
    // one item it takes six stones.
    void fill() {
        while (inventory().freeSlots > 0) pick({"STONE", ItemType::OnlyExamination});
    }

    // What a refusal must leave as it was.
    struct Contents {
        int freeSlots;
        std::vector<std::pair<ItemType, std::string>> slots;
        platform::GameObject* gun;
        platform::GameObject* melee;
        float playerHealth;
        float charge;
        // Compares every member, the two floats exactly, so even a small change of health or
        // charge in the frame between the snapshots fails the test.
        bool operator==(const Contents&) const = default;
    };
    Contents contents() {
        Contents c{inventory().freeSlots,
                   {},
                   holster->currentGun.get(),
                   holster->currentMelee.get(),
                   player->getComponent<Noct_PlayerHealth>()->Health,
                   flashlight->health};
        for (int i = 0; i < 6; ++i) c.slots.emplace_back(general(i).itemType, general(i).itemName);
        // The three equipped slots follow the six general ones, making nine entries in a fixed
        // order. An item that moves from one slot to another therefore shows as a change.
        for (Noct_InventorySlot* s : {&meleeSlot(), &firegunSlot(), &keySlot()})
            c.slots.emplace_back(s->itemType, s->itemName);
        return c;
    }
};

TEST_P(RefusalTest, ARefusalIsAMessageOnThePanelForTwoSecondsAndChangesNothing) {
    const Refusal& refusal = GetParam();
    if (refusal.setup) refusal.setup(*this);
    openInventory();
    if (refusal.slot) select(slot(refusal.slot));
    // Taken after the setup and the selection, so only what the button does can make a difference.
    const Contents before = contents();

    const char* button = refusal.action == Action::Equip ? "btnEquip"
                         : refusal.action == Action::Use ? "btnUse"
                                                         : "btnDestroy";
    tap(panelPart(button));
    EXPECT_EQ(errorText(), refusal.message);
    EXPECT_EQ(errorAlpha(), 1);
    game.frames(1);
    EXPECT_TRUE(contents() == before) << "a refusal changes nothing";
    EXPECT_TRUE(Noct_InventoryManager::inventoryOpen);

    // Brackets the two seconds at 60 frames a second: 1 + 115 = 116 frames are still short of 120,
    // and ten more make 126, just past it.
    game.frames(115);
    EXPECT_EQ(errorAlpha(), 1) << "shown for 2 seconds";
    game.frames(10);
    EXPECT_EQ(errorAlpha(), 0) << "hidden after 2 seconds";
}

// The rows name the test cases, so each name must be unique and made of letters, digits or
// underscores.
const Refusal kRefusals[] = {
    {"EquipNothingSelected", nullptr, nullptr, Action::Equip, "YOU MUST SELECT AN ITEM"},
    {"UseNothingSelected", nullptr, nullptr, Action::Use, "YOU MUST SELECT AN ITEM"},
    {"DestroyNothingSelected", nullptr, nullptr, Action::Destroy, "YOU MUST SELECT AN ITEM"},
    {"EquipEmptyGeneralSlot", nullptr, "Slot3", Action::Equip, "EMPTY SLOT"},
    {"UseEmptyGeneralSlot", nullptr, "Slot3", Action::Use, "EMPTY SLOT"},
    {"DestroyEmptyGeneralSlot", nullptr, "Slot3", Action::Destroy, "EMPTY SLOT"},
    {"EquipEmptyMeleeSlot", nullptr, "Equipped/MeleeSlot", Action::Equip, "EMPTY SLOT"},
    {"DestroyEmptyFiregunSlot", nullptr, "Equipped/FiregunSlot", Action::Destroy, "EMPTY SLOT"},
    {"EquipTheEquippedFiregun", [](RefusalTest& r) { r.equipPistol(); }, "Equipped/FiregunSlot",
     Action::Equip, "ITEM ALREADY EQUIPPED"},
    {"EquipASecondFiregun",
     [](RefusalTest& r) {
         r.equipPistol();
         // Equipping the pistol emptied general slot 0, so the rifle lands in the slot this row
         // selects.
         r.pick({"RIFLE", ItemType::Firegun, 0, 0, r.rifle});
     },
     "Slot0", Action::Equip, "YOU ARE ALREADY USING A FIREGUN"},
    {"EquipASecondMelee",
     [](RefusalTest& r) {
         r.equipKnife();
         r.pickKnife();
     },
     "Slot0", Action::Equip, "YOU ARE ALREADY USING A MELEE"},
    {"EquipAmmo",
     [](RefusalTest& r) {
         r.pick({"BULLETS", ItemType::Ammo, 6});
     },
     "Slot0", Action::Equip, "YOU DON'T NEED TO EQUIP THIS ITEM"},
    {"EquipFlashlight",
     [](RefusalTest& r) {
         r.pick({"TORCH", ItemType::Flashlight});
     },
     "Slot0", Action::Equip, "YOU DON'T NEED TO EQUIP THIS ITEM"},
    {"EquipBatteries",
     [](RefusalTest& r) {
         r.pick({"CELLS", ItemType::FlashlightBatteries});
     },
     "Slot0", Action::Equip, "YOU DON'T NEED TO EQUIP THIS ITEM"},
    {"EquipCamera",
     [](RefusalTest& r) {
         r.pick({"CAMERA", ItemType::DigitalCamera});
     },
     "Slot0", Action::Equip, "YOU DON'T NEED TO EQUIP THIS ITEM"},
    {"EquipMedikit",
     [](RefusalTest& r) {
         r.pick({"MEDIKIT", ItemType::Medikit, 0, 25});
     },
     "Slot0", Action::Equip, "YOU DON'T NEED TO EQUIP THIS ITEM"},
    {"EquipFood",
     [](RefusalTest& r) {
         r.pick({"APPLE", ItemType::Eatable, 0, 5});
     },
     "Slot0", Action::Equip, "YOU DON'T NEED TO EQUIP THIS ITEM"},
    {"EquipASecondKey",
     [](RefusalTest& r) {
         r.pick({"RED KEY", ItemType::Key});
         // The first key has to leave slot 0 for the key slot, so that the blue one takes its
         // place and meets an occupied key slot.
         r.equip(r.general(0));
         r.pick({"BLUE KEY", ItemType::Key});
     },
     "Slot0", Action::Equip, "YOU ALREADY EQUIPPED ANOTHER KEY"},
    {"UseTheEquippedMelee", [](RefusalTest& r) { r.equipKnife(); }, "Equipped/MeleeSlot", Action::Use,
     "USE KEY << 1 >> TO DRAW MELEE"},
    {"UseTheEquippedFiregun", [](RefusalTest& r) { r.equipPistol(); }, "Equipped/FiregunSlot", Action::Use,
     "USE KEY << 2 >> TO DRAW FIREGUN"},
    {"UseEmptyMeleeSlot", nullptr, "Equipped/MeleeSlot", Action::Use, "EMPTY SLOT"},
    {"UseEmptyFiregunSlot", nullptr, "Equipped/FiregunSlot", Action::Use, "EMPTY SLOT"},
    {"UseEmptyKeySlot", nullptr, "Equipped/KeySlot", Action::Use, "EMPTY SLOT"},
    {"UseAFiregunItem", [](RefusalTest& r) { r.pickPistol(); }, "Slot0", Action::Use, "YOU MUST EQUIP FIRST"},
    {"UseAMeleeItem", [](RefusalTest& r) { r.pickKnife(); }, "Slot0", Action::Use, "YOU MUST EQUIP FIRST"},
    {"UseAmmoWithoutFiregun",
     [](RefusalTest& r) {
         // The bullets belong to the pistol, but no firegun is equipped, which is refused before
         // any question of a match.
         r.pick({"BULLETS", ItemType::Ammo, 6, 0, r.pistol});
     },
     "Slot0", Action::Use, "YOU MUST EQUIP THE FIREGUN FIRST"},
    {"UseAmmoOfAnotherFiregun",
     [](RefusalTest& r) {
         r.equipPistol();
         // Here a firegun is equipped, but the shells name the rifle while the pistol is in use.
         r.pick({"SHELLS", ItemType::Ammo, 6, 0, r.rifle});
     },
     "Slot0", Action::Use, "YOU ARE USING A DIFFERENT FIREGUN"},
    {"UseBatteriesWithTheFlashlightStowed",
     [](RefusalTest& r) {
         // The low charge rules out the refusal for a full flashlight, leaving the stowed
         // flashlight as the only reason.
         r.flashlight->health = 10;
         r.pick({"CELLS", ItemType::FlashlightBatteries});
     },
     "Slot0", Action::Use, "YOU MUST EQUIP THE FLASHLIGHT FIRST"},
    {"UseBatteriesAbove80",
     [](RefusalTest& r) {
         // Just above the limit of 80, with the flashlight out, so that only the charge can be the
         // reason.
         r.flashlightOut(80.5f);
         r.pick({"CELLS", ItemType::FlashlightBatteries});
     },
     "Slot0", Action::Use, "FLASHLIGHT HEALTH IS FULL"},
    {"UseMedikitAtFullHealth",
     [](RefusalTest& r) {
         // No setup step hurts the player, so health is still full when the medikit is used.
         r.pick({"MEDIKIT", ItemType::Medikit, 0, 25});
     },
     "Slot0", Action::Use, "YOUR HEALTH IS FULL"},
    {"UseFoodAtFullHealth",
     [](RefusalTest& r) {
         r.pick({"APPLE", ItemType::Eatable, 0, 5});
     },
     "Slot0", Action::Use, "YOUR HEALTH IS FULL"},
    {"UseAKeyItem",
     [](RefusalTest& r) {
         // The key has no door, which makes no difference: a key in a general slot is refused for
         // its type.
         r.pick({"RED KEY", ItemType::Key});
     },
     "Slot0", Action::Use, "YOU CAN ONLY EQUIP THIS ITEM"},
    {"UnequipTheFiregunWithNoFreeSlot",
     [](RefusalTest& r) {
         r.equipPistol();
         // Filling comes after equipping, so the stones also take the slot the pistol left and it
         // has nowhere to return to.
         r.fill();
     },
     "Equipped/FiregunSlot", Action::Destroy, "THERE AREN'T FREE SLOTS"},
    {"UnequipTheMeleeWithNoFreeSlot",
     [](RefusalTest& r) {
         r.equipKnife();
         r.fill();
     },
     "Equipped/MeleeSlot", Action::Destroy, "THERE AREN'T FREE SLOTS"},
    {"UnequipTheKeyWithNoFreeSlot",
     [](RefusalTest& r) {
         r.pick({"RED KEY", ItemType::Key});
         r.equip(r.general(0));
         r.fill();
     },
     "Equipped/KeySlot", Action::Destroy, "THERE AREN'T FREE SLOTS"},
};

INSTANTIATE_TEST_SUITE_P(Inventory, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) {
                             return std::string(refusal.param.name);
                         });

}  // namespace
}  // namespace skraal::test
