// The key picked for a door keeps that door through equip, unequip and equip again; using it sends the
// door "UnlockDoor" and uses the key up whatever the door's state, without freeing a slot.
#include "inventory/Noct_DoorBarricade.h"
#include "inventory/Noct_NormalDoor.h"
#include "tests/inventory/InventoryRig.h"

namespace skraal::test {
namespace {

// One door state before the key is used, with the state and sound expected after. Only a locked
// door changes, to Open and with the unlock sound; an open or jammed one keeps its state and stays
// silent.
struct KeyUse {
    const char* name;
    SafeMode before;
    SafeMode after;
    bool unlockedSound;
};

class KeyDoorTest : public InventoryRig, public ::testing::WithParamInterface<KeyUse> {
  protected:
    // Builds the door with its own audio source and a plank across it. The mode, barricade and
    // clip are set before the frame runs, so the door's first update already sees them.
    Noct_NormalDoor& realDoor(SafeMode mode) {
        platform::GameObject& object = world().createObject("StoreDoor");
        object.addComponent<platform::AudioSource>().playOnAwake = false;
        auto& lock = object.addComponent<Noct_NormalDoor>();
        lock.TypeOfSafe = mode;
        // A jammed door without barricades would free itself at once.
        auto& plank = world().createObject("Plank").addComponent<Noct_DoorBarricade>();
        plank.health = 10;
        lock.Barricades = {&plank};
        lock.Unlocked = &unlockedClip;
        game.frames(1);
        return lock;
    }
    void pickKeyFor(Noct_NormalDoor& storeDoor) {
        pick({"STORE KEY", ItemType::Key, 0, 0, nullptr, &storeDoor.gameObject()});
    }
    // 10000 samples at 1000 a second last ten seconds, far longer than the few frames a test runs.
    platform::AudioClip unlockedClip{1000, std::vector<float>(10000)};
};

TEST_P(KeyDoorTest, TheEquippedKeyIsUsedUpOnItsDoor) {
    const KeyUse& c = GetParam();
    Noct_NormalDoor& storeDoor = realDoor(c.before);
    pickKeyFor(storeDoor);
    pick({"BANDAGE", ItemType::Medikit, 0, 10});
    equip(general(0));
    // The free count here is 5: six slots, less the two picks, plus the one the key gave back when
    // it was equipped. Using the key must leave that number alone, since the key slot is not among
    // the six.
    const int freeBefore = inventory().freeSlots;

    use(keySlot());
    EXPECT_EQ(storeDoor.TypeOfSafe, c.after);
    EXPECT_EQ(playedOnce(*storeDoor.getComponent<platform::AudioSource>(), unlockedClip), c.unlockedSound);
    EXPECT_TRUE(keySlot().Empty) << "used up whether or not the door was locked";
    EXPECT_EQ(inventory().freeSlots, freeBefore);
    // The bandage was picked second and stays in slot 1; nothing moves it up into the slot the key
    // left.
    EXPECT_EQ(general(1).itemName, "BANDAGE");
}

INSTANTIATE_TEST_SUITE_P(DoorStates, KeyDoorTest,
                         ::testing::Values(KeyUse{"Locked", SafeMode::Locked, SafeMode::Open, true},
                                           KeyUse{"Open", SafeMode::Open, SafeMode::Open, false},
                                           KeyUse{"Jammed", SafeMode::Jammed, SafeMode::Jammed, false}),
                         [](const auto& each) { return std::string(each.param.name); });

// Borrows the door helpers for tests that run once each. They are plain TEST_F tests with no
// parameter, so GetParam must not be called in them.
class KeyKeepsDoorTest : public KeyDoorTest {};

TEST_F(KeyKeepsDoorTest, UnequippedAndEquippedAgainTheKeyStillOpensItsDoor) {
    Noct_NormalDoor& storeDoor = realDoor(SafeMode::Locked);
    pickKeyFor(storeDoor);
    equip(general(0));
    EXPECT_EQ(keySlot().TargetObject.get(), &storeDoor.gameObject());
    // On an equipped slot the destroy button unequips: the key returns to general slot 0 and its
    // door goes with it.
    destroy(keySlot());
    EXPECT_EQ(general(0).TargetObject.get(), &storeDoor.gameObject());
    EXPECT_EQ(storeDoor.TypeOfSafe, SafeMode::Locked) << "unequipping uses nothing";
    equip(general(0));
    EXPECT_EQ(keySlot().TargetObject.get(), &storeDoor.gameObject());
    use(keySlot());
    EXPECT_EQ(storeDoor.TypeOfSafe, SafeMode::Open);
}

TEST_F(KeyKeepsDoorTest, AKeyIsOnlyEquippedNeverUsedFromTheGeneralSlots) {
    Noct_NormalDoor& storeDoor = realDoor(SafeMode::Locked);
    pickKeyFor(storeDoor);
    use(general(0));
    EXPECT_EQ(errorText(), "YOU CAN ONLY EQUIP THIS ITEM");
    EXPECT_EQ(storeDoor.TypeOfSafe, SafeMode::Locked);
    EXPECT_EQ(general(0).itemType, ItemType::Key);
}

}  // namespace
}  // namespace skraal::test
