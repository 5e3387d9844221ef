#include <vector>

#include "platform/Time.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/CaseNames.h"

namespace skraal::test {
namespace {

using platform::Vector3;

float horizontalSpeed(const FirstPersonController& player) {
    Vector3 v = player.m_CharacterController->velocity();
    v.y = 0;
    return v.magnitude();
}

class MovementTest : public PlayerRig {
  protected:
    FirstPersonController& onFloor(const std::string& tag = "Concrete", float width = 40) {
        floor(tag, width);
        FirstPersonController& player = spawnPlayer();
        EXPECT_TRUE(
            framesUntil([&] { return player.m_CharacterController->isGrounded() && !player.falling; }));
        return player;
    }
    void hold(float vertical, bool sprint) {
        input().setAxis("Vertical", vertical);
        input().setButton("Sprint", sprint);
    }
};

struct SpeedCase {
    float vertical;
    bool sprint;
    float speed;
};
// Names the case in test listings.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << "vertical " << c.vertical << (c.sprint ? ", sprinting" : ", walking");
}

class SpeedTable : public MovementTest, public ::testing::WithParamInterface<SpeedCase> {};

// "Sprint" always moves at the run speed of the ground, backwards too.
TEST_P(SpeedTable, GroundSpeed) {
    FirstPersonController& player = onFloor();
    hold(GetParam().vertical, GetParam().sprint);
    game.frames(20);
    EXPECT_NEAR(horizontalSpeed(player), GetParam().speed, 0.05f);
    EXPECT_EQ(player.Backwards, GetParam().vertical < 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, SpeedTable,
                         ::testing::Values(SpeedCase{1, false, 3}, SpeedCase{1, true, 6},
                                           SpeedCase{-1, true, 6}, SpeedCase{-1, false, 3},
                                           SpeedCase{0, true, 0}),
                         PrintedCaseName{});

struct RunGrantCase {
    float stamina;
    float vertical;
    const char* ground;
    bool canRun;
};
// Names the case in test listings.
void PrintTo(const RunGrantCase& c, std::ostream* os) {
    *os << "stamina " << c.stamina << ", vertical " << c.vertical << ", on " << c.ground;
}

class RunGrant : public MovementTest, public ::testing::WithParamInterface<RunGrantCase> {};

// Without "Sprint" the controller drops the permission every physics step; the stamina grants it
// back each frame on a runnable ground, with 20 or more stamina, unless the player backs away.
TEST_P(RunGrant, StaminaGrantsRunningAtTheEndOfTheFrame) {
    const RunGrantCase c = GetParam();
    FirstPersonController& player = onFloor(c.ground);
    player.getComponent<Noct_Stamina>()->stamina = c.stamina;
    hold(c.vertical, false);
    game.frames(10);
    EXPECT_EQ(player.m_CanRun, c.canRun);
    EXPECT_FALSE(player.isRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Stamina, RunGrant,
    ::testing::Values(RunGrantCase{100, 1, "Concrete", true}, RunGrantCase{20, 1, "Concrete", true},
                      RunGrantCase{19.9f, 1, "Concrete", false}, RunGrantCase{100, -1, "Concrete", false},
                      RunGrantCase{100, 1, "Shallows", false}, RunGrantCase{100, 1, "Untagged", false}),
    PrintedCaseName{});

TEST_F(MovementTest, StaminaAboveFullIsCut) {
    FirstPersonController& player = onFloor();
    auto& stamina = *player.getComponent<Noct_Stamina>();
    stamina.stamina = 150;
    game.frames(1);
    EXPECT_FLOAT_EQ(stamina.stamina, 100);
}

// Running needs motion, the ground under the feet and no hiding.
TEST_F(MovementTest, RunningOnlyWhileMovingOnTheGround) {
    FirstPersonController& player = onFloor();
    hold(0, true);
    game.frames(5);
    EXPECT_FALSE(player.isRunning) << "standing still";
    hold(1, true);
    game.frames(5);
    EXPECT_TRUE(player.isRunning);
    player.getComponent<Noct_Hiding>()->Hiding = true;
    game.frames(1);
    EXPECT_FALSE(player.isRunning) << "hiding";
    player.getComponent<Noct_Hiding>()->Hiding = false;
    game.frames(1);
    EXPECT_TRUE(player.isRunning);
    press("Jump");
    ASSERT_TRUE(framesUntil([&] { return player.falling; }));
    game.frames(1);
    EXPECT_FALSE(player.isRunning) << "airborne";
}

// The ground probe leaves out the rig's colliders as the rig is now: a slab put on the rig after the start
// is its own and not ground; taken off the rig and left lying, it is ground, and the walk follows its tilt.
TEST_F(MovementTest, TheGroundProbeLeavesOutTheRigAsItIsNow) {
    FirstPersonController& player = onFloor();
    hold(1, false);
    const auto step = [&] { game.frames(1, platform::Time::kFixedStep); };
    step();
    EXPECT_NEAR(player.m_MoveDir.z, player.m_WalkSpeed, 1e-3f) << "on the flat floor";
    platform::GameObject& slab = world().createObject("Slab", &player.transform());
    slab.transform().setPosition(player.transform().position() + Vector3{0, -0.7f, 0});
    slab.transform().setRotation(platform::Quaternion::euler(20, 0, 0));
    slab.addComponent<platform::BoxCollider>().setSize({1.6f, 0.1f, 1.6f});
    step();
    EXPECT_NEAR(player.m_MoveDir.z, player.m_WalkSpeed, 1e-3f) << "a slab on the rig";
    slab.transform().setParent(nullptr);
    step();
    EXPECT_LT(player.m_MoveDir.z, player.m_WalkSpeed * 0.99f) << "the slab taken off the rig";
}

// Stepping onto another ground takes its speeds and footsteps once; the same ground again changes nothing.
TEST_F(MovementTest, AGroundTypeIsAppliedOnceWhenSteppedOn) {
    FirstPersonController& player = onFloor();
    box("Boards", {0, 0.05f, 4}, {4, 0.1f, 4}, "Wood");
    auto& footsteps = *player.getComponent<Noct_Footsteps>();
    EXPECT_EQ(footsteps.currentGround, "Concrete");
    player.m_WalkSpeed = 1;
    hold(1, false);
    ASSERT_TRUE(framesUntil([&] { return footsteps.currentGround == "Wood"; }));
    EXPECT_FLOAT_EQ(player.m_WalkSpeed, 3);
    ASSERT_EQ(player.m_FootstepSounds.size(), 3u);
    EXPECT_EQ(player.m_FootstepSounds[0]->id().rfind("sfx/footstep_wood", 0), 0u);
    player.m_RunSpeed = 9;
    game.frames(10);
    EXPECT_FLOAT_EQ(player.m_RunSpeed, 9) << "the same ground is not applied again";
}

// Footsteps come along the step cycle, and the same clip never plays twice in a row.
TEST_F(MovementTest, FootstepsNeverRepeatAClip) {
    FirstPersonController& player = onFloor("Concrete", 200);
    hold(1, true);
    std::vector<platform::AudioClip*> played;
    float nextStep = player.m_NextStep;
    for (int i = 0; i < 600 && played.size() < 12; ++i) {
        game.frames(1);
        if (player.m_NextStep == nextStep) continue;
        nextStep = player.m_NextStep;
        played.push_back(player.m_FootstepSounds[0]);
    }
    ASSERT_GE(played.size(), 12u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
}

struct ShoveCase {
    bool jump;
    bool kinematic;
    bool shoved;
};
// Names the case in test listings.
void PrintTo(const ShoveCase& c, std::ostream* os) {
    *os << (c.jump ? "jumping" : "walking") << " into a " << (c.kinematic ? "kinematic" : "dynamic")
        << " body";
}

class Shove : public MovementTest, public ::testing::WithParamInterface<ShoveCase> {};

// A loose body is shoved by a tenth of the mover's velocity unless the last move only touched the
// ground: walking into a box stops the player without a shove, jumping into it shoves it; a kinematic
// body never moves. (A light box, so that the shove shows against the floor's friction.)
TEST_P(Shove, OnlyAnAirborneHitShovesALooseBody) {
    const ShoveCase c = GetParam();
    onFloor();
    platform::GameObject& crate = box("Crate", {0, 0.5f, 2}, {1, 1, 1});
    auto& body = crate.addComponent<platform::Rigidbody>();
    body.setMass(0.1f);
    body.setIsKinematic(c.kinematic);
    game.frames(5);
    hold(1, false);
    if (c.jump) press("Jump");
    game.frames(90);
    EXPECT_EQ(crate.transform().position().z > 2.05f, c.shoved) << crate.transform().position().z;
}

INSTANTIATE_TEST_SUITE_P(Hits, Shove,
                         ::testing::Values(ShoveCase{false, false, false}, ShoveCase{true, false, true},
                                           ShoveCase{true, true, false}),
                         PrintedCaseName{});

// Starting to run while moving widens the view; walking again narrows it back.
TEST_F(MovementTest, TheFieldOfViewKicksWhileRunning) {
    FirstPersonController& player = onFloor();
    platform::Camera& camera = *player.m_Camera;
    const float resting = camera.fieldOfView;
    hold(1, false);
    game.frames(10);
    hold(1, true);
    game.frames(90);
    EXPECT_FLOAT_EQ(camera.fieldOfView, resting + player.m_FovKick.fovIncrease);
    hold(1, false);
    game.frames(90);
    EXPECT_FLOAT_EQ(camera.fieldOfView, resting);
}

}  // namespace
}  // namespace skraal::test
