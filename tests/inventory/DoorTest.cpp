// Hinged doors swing between their poses, ignore the hand while swinging, open with their key only when
// locked, and open by themselves once the last barricade jamming them breaks.
#include "inventory/DoorInteraction.h"
#include "tests/inventory/DoorRig.h"
#include "tests/support/CaseNames.h"

namespace skraal::test {
namespace {

class DoorTest : public DoorRig {
  protected:
    // The signed turn from shut, between -180 and 180. Euler angles may read 270 for a door turned
    // to -90, and deltaAngle brings that back to -90.
    static float yaw(const Noct_NormalDoor& door) {
        return platform::mathf::deltaAngle(0, door.transform().localEulerAngles().y);
    }
};

TEST_F(DoorTest, ASwingTurnsTheDoorToTheOtherPoseInItsTimeWithItsSound) {
    Noct_NormalDoor& door = hingedDoor(SafeMode::Open);
    game.frames(1);
    door.PerformAction();
    // The state flips as soon as the action starts, while the door itself is still on its way.
    // Tests that need the pose must wait for the swing.
    EXPECT_TRUE(door.isOpen);
    EXPECT_TRUE(door.performing);
    EXPECT_TRUE(played(sourceOf(door), openClip));
    // About half of the one second swing. The wide band from -85 to -5 only asks that the door is
    // between its poses, whatever the curve of the swing.
    game.frames(30);
    EXPECT_LT(yaw(door), -5);
    EXPECT_GT(yaw(door), -85) << "half way after half the time";
    EXPECT_TRUE(door.performing);
    // 62 frames in all, slightly more than the 60 in a second, so rounding of the frame time
    // cannot leave the swing unfinished.
    game.frames(32);
    EXPECT_NEAR(yaw(door), -90, 0.01f);
    EXPECT_FALSE(door.performing);

    door.PerformAction();
    EXPECT_FALSE(door.isOpen);
    EXPECT_TRUE(played(sourceOf(door), closeClip));
    game.frames(62);
    EXPECT_NEAR(yaw(door), 0, 0.01f);
}

TEST_F(DoorTest, TheHandIgnoresInteractWhileTheDoorSwings) {
    Noct_NormalDoor& door = hingedDoor(SafeMode::Open);
    game.frames(1);
    DoorInteraction::interact(door.gameObject(), &lockedClip);
    // A third of the way into the swing. Had the second press been taken, isOpen would be false
    // again.
    game.frames(20);
    DoorInteraction::interact(door.gameObject(), &lockedClip);
    EXPECT_TRUE(door.isOpen) << "the second press fell inside the swing";
    // Counted from the first press this makes 65 frames, past the end of the swing.
    game.frames(45);
    EXPECT_NEAR(yaw(door), -90, 0.01f);
    DoorInteraction::interact(door.gameObject(), &lockedClip);
    EXPECT_FALSE(door.isOpen) << "once it stands still the hand swings it back";
    EXPECT_EQ(messageLine(), "");
    EXPECT_FALSE(played(sourceOf(door), lockedClip));
}

// The state before the key is used, the state expected after it, and whether the unlock sound is
// to be heard.
struct Unlock {
    SafeMode before;
    SafeMode after;
    bool unlockedSound;
};
// Names the case in test listings.
void PrintTo(const Unlock& c, std::ostream* os) {
    // Indexed by the numeric value of SafeMode, so the order of the names must follow the
    // enumerators.
    const char* modes[] = {"open", "locked", "jammed"};
    *os << modes[static_cast<int>(c.before)] << " to " << modes[static_cast<int>(c.after)];
}

class UnlockTest : public DoorRig, public ::testing::WithParamInterface<Unlock> {};

TEST_P(UnlockTest, OnlyALockedDoorOrDrawerOpensWithTheKeyAndSoundsIt) {
    const Unlock& c = GetParam();
    // The same plank is listed by the hinged and the draggable door. It never breaks here, so a
    // jammed door has no other reason to come open.
    Noct_DoorBarricade& standing = plank(10);
    Noct_NormalDoor& door = hingedDoor(c.before, {&standing});
    Noct_Drawer& box = drawer(c.before);
    Noct_DraggableDoor& heavy = draggableDoor(c.before, {&standing});
    game.frames(1);
    // The element type is spelled out because pointers to three different classes give the list no
    // common type to deduce.
    for (platform::Behaviour* each : std::initializer_list<platform::Behaviour*>{&door, &box, &heavy}) {
        each->gameObject().sendMessage("UnlockDoor");
        EXPECT_EQ(played(sourceOf(*each), unlockedClip), c.unlockedSound) << each->name();
    }
    // The states are compared a frame later, so a change made by the doors' own update would be
    // caught too.
    game.frames(1);
    EXPECT_EQ(door.TypeOfSafe, c.after);
    EXPECT_EQ(box.TypeOfSafe, c.after);
    EXPECT_EQ(heavy.TypeOfSafe, c.after);
    EXPECT_FALSE(door.isOpen) << "unlocking does not open it";
}

INSTANTIATE_TEST_SUITE_P(States, UnlockTest,
                         ::testing::Values(Unlock{SafeMode::Locked, SafeMode::Open, true},
                                           Unlock{SafeMode::Open, SafeMode::Open, false},
                                           Unlock{SafeMode::Jammed, SafeMode::Jammed, false}),
                         PrintedCaseName{});

TEST_F(DoorTest, AJammedDoorOpensOnTheFrameAfterItsLastBarricadeBreaks) {
    Noct_DoorBarricade& a = plank(5, "A");
    Noct_DoorBarricade& b = plank(5, "B");
    Noct_DoorBarricade& c = plank(5, "C");
    Noct_NormalDoor& door = hingedDoor(SafeMode::Jammed, {&a, &b, &c});
    // The planks exist before the door and the door before this call, the only order in which both
    // links can be made.
    jam({&a, &b, &c}, door.gameObject());
    game.frames(1);
    EXPECT_EQ(door.barricadesValue, 3);

    a.gameObject().sendMessage("ApplyDamage", 5);
    // 9 damage on 5 health still counts as one broken plank, so the door goes from 3 barricades to
    // 1.
    b.gameObject().sendMessage("ApplyDamage", 9);
    game.frames(1);
    EXPECT_EQ(door.barricadesValue, 1);
    EXPECT_EQ(door.TypeOfSafe, SafeMode::Jammed);
    c.gameObject().sendMessage("ApplyDamage", 5);
    // The last break alone does not change the state. The door does that in its next frame, so
    // code reading it in between still sees Jammed.
    EXPECT_EQ(door.TypeOfSafe, SafeMode::Jammed);
    game.frames(1);
    EXPECT_EQ(door.TypeOfSafe, SafeMode::Open);
}

TEST_F(DoorTest, AJammedDraggableDoorIsFreedTheSameWay) {
    Noct_DoorBarricade& a = plank(1, "A");
    Noct_DraggableDoor& door = draggableDoor(SafeMode::Jammed, {&a});
    jam({&a}, door.gameObject());
    game.frames(1);
    a.ApplyDamage(1);
    game.frames(1);
    EXPECT_EQ(door.TypeOfSafe, SafeMode::Open);
}

TEST_F(DoorTest, ABarricadeBreaksAtZeroHealthAndCountsOnce) {
    Noct_DoorBarricade& a = plank(10, "A");
    Noct_DoorBarricade& b = plank(10, "B");
    Noct_NormalDoor& door = hingedDoor(SafeMode::Jammed, {&a, &b});
    jam({&a, &b}, door.gameObject());
    game.frames(1);
    // Three hits of 4 take 10 to 6, then 2, then 0: the last one stops at zero instead of going to
    // -2.
    for (int expected : {6, 2, 0}) {
        a.ApplyDamage(4);
        EXPECT_EQ(a.health, expected);
    }
    // No frame has run since the hits, so the plank reports its break to the door within
    // ApplyDamage.
    EXPECT_EQ(door.barricadesValue, 1);
    EXPECT_FALSE(a.getComponent<platform::Rigidbody>()->isKinematic()) << "the broken plank falls";
    EXPECT_TRUE(b.getComponent<platform::Rigidbody>()->isKinematic());
    EXPECT_TRUE(played(sourceOf(a), breakClip));

    // The broken plank is hit both directly and by message. Were either counted, barricadesValue
    // would fall from 1 to 0 and the door would open within the two frames.
    a.ApplyDamage(4);
    a.gameObject().sendMessage("ApplyDamage", 4);
    EXPECT_EQ(a.health, 0);
    game.frames(2);
    EXPECT_EQ(door.barricadesValue, 1) << "a broken plank hit again frees nothing more";
    EXPECT_EQ(door.TypeOfSafe, SafeMode::Jammed);
}

TEST_F(DoorTest, ABrokenBarricadeIsDestroyedAfterItsTimerWhenAsked) {
    Noct_DoorBarricade& kept = plank(1, "Kept");
    Noct_DoorBarricade& gone = plank(1, "Gone");
    gone.destroyAfterTime = true;
    gone.destroyTimer = 0.5f;
    // The same timer without destroyAfterTime, which shows that the flag decides and not the
    // timer.
    kept.destroyTimer = 0.5f;
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, when
    // the plain reference to the plank no longer may be used.
    platform::Ref<platform::GameObject> keptObject = &kept.gameObject();
    platform::Ref<platform::GameObject> goneObject = &gone.gameObject();
    game.frames(1);
    kept.ApplyDamage(1);
    gone.ApplyDamage(1);
    // 25 frames are about 0.42 seconds, short of the 0.5 second timer; the 10 that follow bring it
    // to about 0.58.
    game.frames(25);
    EXPECT_TRUE(goneObject) << "not before its timer";
    game.frames(10);
    EXPECT_FALSE(goneObject);
    EXPECT_TRUE(keptObject);
}

}  // namespace
}  // namespace skraal::test
