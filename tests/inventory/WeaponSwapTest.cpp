// Changing weapons in the open panel while the one taken out of its slot is still being put away: the
// weapon equipped meanwhile, another or the same one again, stays equipped, and the one put away leaves
// the hands.
#include <ostream>

#include "tests/inventory/InventoryRig.h"
#include "weapons/Noct_MeleeWeapon.h"

namespace skraal::test {
namespace {

struct SwapCase {
    const char* name;
    bool firegun;
    // The weapon taken out is equipped again rather than the other one.
    bool sameAgain;
};
void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

class WeaponSwapTest : public InventoryRig, public ::testing::WithParamInterface<SwapCase> {
  protected:
    // A melee weapon whose put-away takes a second, like the firearms' own.
    platform::GameObject& slowMelee(platform::GameObject& object) {
        object.addComponent<Noct_MeleeWeapon>().putDownLenght = 1;
        return object;
    }
};

TEST_P(WeaponSwapTest, AWeaponEquippedWhileTheOldOneIsPutAwayStaysEquipped) {
    const SwapCase& c = GetParam();
    platform::GameObject& axe = world().createObject("Axe", &holster->transform());
    axe.setActive(false);
    platform::GameObject* first = c.firegun ? pistol : &slowMelee(*knife);
    platform::GameObject* second = c.firegun ? rifle : &slowMelee(axe);
    const ItemType type = c.firegun ? ItemType::Firegun : ItemType::Melee;
    pick({"FIRST", type, 0, 0, first});
    pick({"SECOND", type, 0, 0, second});
    equip(general(0));
    if (c.firegun)
        holster->DrawGun();
    else
        holster->DrawMelee();
    game.frames(120);
    ASSERT_TRUE(first->activeSelf());

    destroy(c.firegun ? firegunSlot() : meleeSlot());
    ASSERT_EQ(general(0).WeaponTarget.get(), first);
    equip(general(c.sameAgain ? 0 : 1));
    platform::GameObject* equipped = c.sameAgain ? first : second;
    game.frames(120);
    EXPECT_EQ(c.firegun ? holster->currentGun.get() : holster->currentMelee.get(), equipped)
        << "the holster holds what the slot shows";
    EXPECT_FALSE(first->activeSelf()) << "the weapon put away leaves the hands";
    EXPECT_FALSE(c.firegun ? holster->usingGun : holster->usingMelee);

    press("Inventary");
    ASSERT_FALSE(Noct_InventoryManager::inventoryOpen);
    press(c.firegun ? "FiregunSwitch" : "MeleeSwitch");
    EXPECT_EQ(messageLine(), "");
    EXPECT_TRUE(equipped->activeSelf()) << "its button draws the weapon equipped";
}

INSTANTIATE_TEST_SUITE_P(Inventory, WeaponSwapTest,
                         ::testing::Values(SwapCase{"AnotherFiregun", true, false},
                                           SwapCase{"TheSameFiregunAgain", true, true},
                                           SwapCase{"AnotherMelee", false, false},
                                           SwapCase{"TheSameMeleeAgain", false, true}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace skraal::test
