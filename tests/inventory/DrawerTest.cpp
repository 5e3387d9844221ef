// A drawer slides out and back in turn, however often it is worked, and the hand leaves it alone while
// it slides.
#include "inventory/DoorInteraction.h"
#include "tests/inventory/DoorRig.h"

namespace skraal::test {
namespace {

// A number of actions and where the drawer ends: open after an odd number, shut after an even one.
struct Slides {
    const char* name;
    // Actions, each given its whole slide before the next.
    int actions;
    bool open;
    platform::Vector3 position;
};

class DrawerPositionTest : public DoorRig, public ::testing::WithParamInterface<Slides> {};

TEST_P(DrawerPositionTest, EachActionEndsAtTheOtherPose) {
    const Slides& c = GetParam();
    Noct_Drawer& box = drawer(SafeMode::Open);
    game.frames(1);
    for (int i = 0; i < c.actions; ++i) {
        box.gameObject().sendMessage("PerformAction");
        // The slide takes half a second, about 30 frames, so 32 let it finish before the next
        // action.
        game.frames(32);
        EXPECT_FALSE(box.performing) << "after action " << i + 1;
    }
    EXPECT_EQ(box.isOpen, c.open);
    EXPECT_NEAR((box.transform().localPosition() - c.position).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(played(sourceOf(box), c.open ? openClip : closeClip));
}

INSTANTIATE_TEST_SUITE_P(Repeated, DrawerPositionTest,
                         ::testing::Values(Slides{"Once", 1, true, {0, 1, 0.4f}},
                                           Slides{"Twice", 2, false, {0, 1, 0}},
                                           Slides{"ThreeTimes", 3, true, {0, 1, 0.4f}},
                                           Slides{"FourTimes", 4, false, {0, 1, 0}}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(DoorRig, ADrawerWorkedAgainMidSlideTurnsBackFromWhereItIs) {
    Noct_Drawer& box = drawer(SafeMode::Open);
    game.frames(1);
    box.PerformAction();
    game.frames(15);
    // About half way out, near 0.2 of the 0.4 travel. The limits below leave room for an uneven
    // slide.
    const float outward = box.transform().localPosition().z;
    EXPECT_GT(outward, 0.05f);
    EXPECT_LT(outward, 0.35f);
    box.PerformAction();
    game.frames(5);
    EXPECT_LT(box.transform().localPosition().z, outward) << "heading in, not first out to the end";
    // Counted from the first action this is frame 35. The first slide would have ended at about
    // 30, while the second began at 15 and runs to about 45, so performing must still be true.
    game.frames(15);
    EXPECT_TRUE(box.performing) << "the first slide's timer does not end the second slide";
    // Frame 50, past the end of the second slide.
    game.frames(15);
    EXPECT_NEAR(box.transform().localPosition().z, 0, 1e-4f);
    EXPECT_FALSE(box.isOpen);
    EXPECT_FALSE(box.performing);
}

TEST_F(DoorRig, TheHandSlidesADrawerOncePerSlide) {
    Noct_Drawer& box = drawer(SafeMode::Open);
    game.frames(1);
    DoorInteraction::interact(box.gameObject(), &lockedClip);
    game.frames(10);
    // PerformAction itself would turn the drawer back in mid-slide, so it is the hand that must
    // hold back here. If it did not, the drawer would be shut, or on its way there, after the 25
    // frames below.
    DoorInteraction::interact(box.gameObject(), &lockedClip);
    game.frames(25);
    EXPECT_TRUE(box.isOpen);
    EXPECT_NEAR(box.transform().localPosition().z, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace skraal::test
