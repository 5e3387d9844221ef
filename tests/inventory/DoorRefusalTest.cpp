// A locked or jammed door, drawer or draggable door answers the hand with its message and the locked
// sound, and does not move.
#include "inventory/DoorInteraction.h"
#include "tests/inventory/DoorRig.h"

namespace skraal::test {
namespace {

enum class Kind { Hinged, Drawer, Draggable };

// One refusal: which door to build, the state it is in and the message expected. The name becomes
// the suffix of the test's name.
struct Refused {
    const char* name;
    Kind kind;
    SafeMode state;
    const char* message;
};

class DoorRefusalTest : public DoorRig, public ::testing::WithParamInterface<Refused> {
  protected:
    // Builds the door for a case and returns it as the base type the three door classes share.
    // Both kinds of door get one standing plank, so a jammed one still has a barricade holding it
    // and does not come free by itself while the test waits. A drawer takes no barricades, so
    // there the plank just stands unused.
    platform::Behaviour& make(Kind kind, SafeMode state) {
        Noct_DoorBarricade& standing = plank(10);
        switch (kind) {
            case Kind::Hinged:
                return hingedDoor(state, {&standing});
            case Kind::Drawer:
                return drawer(state);
            case Kind::Draggable:
                return draggableDoor(state, {&standing});
        }
        throw std::logic_error("kind");
    }
};

TEST_P(DoorRefusalTest, TheDoorAnswersAndStaysShut) {
    const Refused& c = GetParam();
    platform::Behaviour& door = make(c.kind, c.state);
    game.frames(1);
    // Taken after the first frame, so the later comparison covers only what the refusal does.
    const platform::Vector3 position = door.transform().localPosition();
    // A draggable door is held rather than worked, so the hand asks mayGrab, which must give the
    // answer, the message and the sound itself. The other two go through interact, which returns
    // nothing to check here.
    if (c.kind == Kind::Draggable) {
        EXPECT_FALSE(DoorInteraction::mayGrab(door.gameObject(), &lockedClip));
    } else {
        DoorInteraction::interact(door.gameObject(), &lockedClip);
    }
    EXPECT_EQ(messageLine(), c.message);
    EXPECT_TRUE(played(sourceOf(door), lockedClip));
    // At about 60 frames a second, 40 frames outlast a drawer's half second slide and cover two
    // thirds of a hinged door's swing, so a movement started by mistake would show.
    game.frames(40);
    EXPECT_EQ(door.transform().localPosition(), position);
    EXPECT_NEAR(door.transform().localEulerAngles().y, 0, 1e-4f);
    // A hinged door has only the first component, a drawer only the second and a draggable door
    // neither, hence the null checks. For the draggable door the pose checks above have to be
    // enough.
    const auto* hinged = door.getComponent<Noct_NormalDoor>();
    const auto* box = door.getComponent<Noct_Drawer>();
    EXPECT_FALSE((hinged && hinged->isOpen) || (box && box->isOpen));
    // With the 40 frames before, this makes 130, a little past the 120 that two seconds take.
    game.frames(90);
    EXPECT_EQ(messageLine(), "") << "the message shows for 2 seconds";
}

INSTANTIATE_TEST_SUITE_P(
    LockedAndJammed, DoorRefusalTest,
    ::testing::Values(Refused{"LockedDoor", Kind::Hinged, SafeMode::Locked, "IT'S LOCKED, YOU NEED A KEY"},
                      Refused{"JammedDoor", Kind::Hinged, SafeMode::Jammed, "IT'S JAMMED"},
                      Refused{"LockedDrawer", Kind::Drawer, SafeMode::Locked, "IT'S LOCKED, YOU NEED A KEY"},
                      Refused{"JammedDrawer", Kind::Drawer, SafeMode::Jammed, "IT'S JAMMED"},
                      Refused{"LockedDraggable", Kind::Draggable, SafeMode::Locked,
                              "IT'S LOCKED, YOU NEED A KEY"},
                      Refused{"JammedDraggable", Kind::Draggable, SafeMode::Jammed, "IT'S JAMMED"}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(DoorRig, AnOpenDraggableDoorMayBeGrabbedWithoutAWord) {
    Noct_DraggableDoor& door = draggableDoor(SafeMode::Open);
    game.frames(1);
    EXPECT_TRUE(DoorInteraction::mayGrab(door.gameObject(), &lockedClip));
    EXPECT_EQ(messageLine(), "");
    EXPECT_TRUE(silent(sourceOf(door)));
}

}  // namespace
}  // namespace skraal::test
