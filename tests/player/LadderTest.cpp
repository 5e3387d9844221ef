/*
 * Walks the player into a ladder volume and checks grabbing, climbing up and down, and letting go.
 * Input axes are held across frames while the controller's own flags show its state: m_onLadder
 * while it hangs on, useLadder while a grab is allowed. Each test starts with a grab through
 * walkUntil(), and what follows depends on it.
 */
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

// A ladder against a wall 3 units ahead of the player: its volume reaches 4 units up.
class LadderTest : public PlayerRig {
  protected:
    // The ladder's volume spans z 2.8 to 4, ending at the wall's near face, and y 0 to 4, level
    // with the landing's top.
    LadderTest() {
        floor();
        box("Wall", {0, 3, 4.5f}, {4, 6, 1});
        volume("Ladder", {0, 2, 3.4f}, {2, 4, 1.2f}, "Ladder");
        box("Landing", {0, 3.5f, 6}, {4, 1, 2});
    }
    // Holds the axis until the ladder state matches and returns false if it never does in the
    // frames allowed. The axis is released either way, so the caller starts without leftover
    // movement.
    bool walkUntil(float vertical, FirstPersonController& player, bool onLadder) {
        input().setAxis("Vertical", vertical);
        const bool reached = framesUntil([&] { return player.m_onLadder == onLadder; });
        input().setAxis("Vertical", 0);
        return reached;
    }
};

TEST_F(LadderTest, WalkingIntoTheVolumeGrabsAndPushingForwardClimbs) {
    FirstPersonController& player = spawnPlayer();
    ASSERT_TRUE(walkUntil(1, player, true));
    EXPECT_EQ(player.LadderObject.get(), world().find("Ladder"));
    EXPECT_FALSE(player.applyDam);
    // Gravity would pull the body down while it hangs still.
    EXPECT_FALSE(player.rigbody->useGravity());
    const float start = player.transform().position().y;
    input().setAxis("Vertical", 1);
    game.frames(30);
    EXPECT_GT(player.transform().position().y, start + 1.0f);
    EXPECT_FALSE(player.isRunning);
}

// Looking down steeply turns a forward push into climbing down.
TEST_F(LadderTest, LookingDownWhilePushingForwardClimbsDown) {
    FirstPersonController& player = spawnPlayer();
    ASSERT_TRUE(walkUntil(1, player, true));
    input().setAxis("Vertical", 1);
    // Climbs first, so there is height to lose before the look turns down.
    game.frames(40);
    const float high = player.transform().position().y;
    // The forward axis is still held at 1; only the pitch changes, so the reversal comes from the
    // look alone.
    child(player, "CameraPivot/MouseLook").gameObject().getComponent<Noct_MouseLook>()->rotationY = -60;
    game.frames(20);
    EXPECT_LT(player.transform().position().y, high - 0.5f);
}

// "Jump" lets go; the same ladder cannot be grabbed again until its volume is left.
TEST_F(LadderTest, ADropCannotRegrabUntilTheVolumeIsLeft) {
    FirstPersonController& player = spawnPlayer();
    ASSERT_TRUE(walkUntil(1, player, true));
    press("Jump");
    EXPECT_FALSE(player.m_onLadder);
    EXPECT_FALSE(player.useLadder);
    EXPECT_EQ(player.LadderObject.get(), nullptr);
    game.frames(30);
    EXPECT_FALSE(player.m_onLadder) << "still inside the volume";

    input().setAxis("Vertical", -1);
    // Backing away until useLadder returns marks the moment the volume is left.
    ASSERT_TRUE(framesUntil([&] { return player.useLadder; }));
    input().setAxis("Vertical", 0);
    EXPECT_TRUE(player.applyDam);
    ASSERT_TRUE(walkUntil(1, player, true)) << "a ladder left behind can be grabbed again";
}

}  // namespace
}  // namespace skraal::test
