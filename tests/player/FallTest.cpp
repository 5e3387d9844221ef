#include <cmath>

#include "tests/player/PlayerRig.h"
#include "tests/support/CaseNames.h"

namespace skraal::test {
namespace {

using platform::Vector3;

class FallTest : public PlayerRig {
  protected:
    // The player standing still on the floor, with the fall bookkeeping of its last airborne frame.
    FirstPersonController& standingAfterFall(float height, float multiplier) {
        floor();
        FirstPersonController& player = spawnPlayer();
        EXPECT_TRUE(
            framesUntil([&] { return player.m_CharacterController->isGrounded() && !player.falling; }));
        game.frames(30);
        player.fallDamageMultiplier = multiplier;
        player.falling = true;
        player.currentPosition = {0, 1, 0};
        player.highestPoint = 1 + height;
        return player;
    }
};

struct FallCase {
    float height;
    float multiplier;
    float damage;
};
// Names the case in test listings.
void PrintTo(const FallCase& c, std::ostream* os) {
    *os << "height " << c.height << ", multiplier " << c.multiplier;
}

class FallTable : public FallTest, public ::testing::WithParamInterface<FallCase> {};

// Falls above 5 hurt by multiplier x height, rounded to the nearest integer with ties to even.
TEST_P(FallTable, DamageOfALanding) {
    const FallCase c = GetParam();
    FirstPersonController& player = standingAfterFall(c.height, c.multiplier);
    game.frames(1);
    EXPECT_FLOAT_EQ(player.fallDistance, c.height);
    EXPECT_FALSE(player.falling);
    EXPECT_FLOAT_EQ(health(player).Health, 100 - c.damage);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallTable,
                         ::testing::Values(FallCase{5.0f, 2, 0}, FallCase{4.0f, 10, 0}, FallCase{5.5f, 2, 11},
                                           FallCase{6.5f, 1, 6}, FallCase{7.5f, 1, 8}, FallCase{5.25f, 2, 10},
                                           FallCase{5.75f, 2, 12}),
                         PrintedCaseName{});

struct LadderDropCase {
    // The ladder volume reaches down to this height; the player lets go near its top.
    float ladderBottom;
    bool hurts;
};
// Names the case in test listings.
void PrintTo(const LadderDropCase& c, std::ostream* os) {
    *os << "ladder bottom " << c.ladderBottom;
}

class LadderDrop : public FallTest, public ::testing::WithParamInterface<LadderDropCase> {};

// Letting go of a ladder: the fall does not hurt while the player is still in the ladder's volume at
// the landing, and does once the volume was left on the way down.
TEST_P(LadderDrop, HurtsOnlyWhenTheLadderWasLeftBeforeLanding) {
    const LadderDropCase c = GetParam();
    floor();
    const float top = 12;
    volume("Ladder", {0, (c.ladderBottom + top) / 2, 0}, {2, top - c.ladderBottom, 2}, "Ladder");
    FirstPersonController& player = spawnPlayer({0, 9, 0});
    ASSERT_TRUE(framesUntil([&] { return player.m_onLadder; }));
    EXPECT_FALSE(player.applyDam);
    const float hangingAt = player.transform().position().y;
    game.frames(10);
    EXPECT_FLOAT_EQ(player.transform().position().y, hangingAt) << "the ladder holds the player up";
    press("Jump");
    EXPECT_FALSE(player.m_onLadder);
    ASSERT_TRUE(framesUntil([&] { return !player.falling; }));
    EXPECT_GT(player.fallDistance, 8.0f);
    EXPECT_EQ(player.applyDam, c.hurts);
    EXPECT_EQ(health(player).Health < 100, c.hurts) << health(player).Health;
}

INSTANTIATE_TEST_SUITE_P(Volumes, LadderDrop,
                         ::testing::Values(LadderDropCase{0, false}, LadderDropCase{5, true}),
                         PrintedCaseName{});

// Dropped from a ledge with the real mover: the fall is measured from where the player left the
// ground to the last airborne frame, and costs twice its height.
TEST_F(FallTest, ARealDropIsMeasuredAndHurts) {
    floor();
    box("Ledge", {0, 9.5f, 0}, {2, 1, 2});
    FirstPersonController& player = spawnPlayer({0, 10, 0});
    ASSERT_TRUE(framesUntil([&] { return player.m_CharacterController->isGrounded(); }));
    input().setAxis("Vertical", 1);
    ASSERT_TRUE(framesUntil([&] { return player.falling; }));
    input().setAxis("Vertical", 0);
    ASSERT_TRUE(framesUntil([&] { return !player.falling; }));
    EXPECT_GT(player.fallDistance, 9.0f);
    EXPECT_LT(player.fallDistance, 10.0f);
    EXPECT_FLOAT_EQ(health(player).Health, 100 - std::nearbyint(2 * player.fallDistance));
}

}  // namespace
}  // namespace skraal::test
