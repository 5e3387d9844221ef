/*
 * Checks how the player's movement, jumping, ladder use and busy state reach a visible body part,
 * and how a simpler mover walks and climbs. The fixture spawns a player, hangs a body object with
 * its own animator under it and hands both to the animation component before the first frame runs.
 * Tests then feed input, run frames and read the result back as the list of bools set on that
 * animator. The busy flag is static, so it is shared between tests and cleared on both sides of
 * each body test.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "player/Noct_CharacterAnimations.h"
#include "player/Noct_RaycastManager.h"
#include "player/PlayerController.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

// setBools() reports names in this order and the tests compare whole vectors, so reordering this
// list breaks their expected values.
const std::vector<std::string> kBodyBools = {"IsRunning",      "IsRunningRight", "IsRunningLeft",
                                             "IsWalkingRight", "IsWalkingLeft",  "IsWalking",
                                             "IsJumping"};

// The player with one visible body part whose animator has the body's parameters.
class BodyAnimationsTest : public PlayerRig {
  protected:
    // The floor and ladder exist before the player is spawned, and the body is wired up before the
    // single frame at the end, so the tests start with the component already run once on this
    // animator.
    BodyAnimationsTest() {
        Noct_RaycastManager::ExaminingObject = false;
        auto controller = std::make_unique<platform::AnimatorController>();
        for (const auto& name : kBodyBools)
            controller->parameters.push_back({name, platform::ParameterKind::Bool, 0});
        controller->layers.push_back({"Base", 1, "", false, {{"Idle", nullptr, 1, {}}}, {}});
        auto& asset = game.context().assets().add("test/body", std::move(controller));
        floor("Concrete");
        volume("Ladder", {0, 2, 8}, {2, 4, 1.2f}, "Ladder");
        player = &spawnPlayer();
        body = &world().createObject("Body", &player->transform());
        animator = &body->addComponent<platform::Animator>();
        animator->controller = dynamic_cast<platform::AnimatorController*>(&asset);
        animations = player->getComponent<Noct_CharacterAnimations>();
        animations->BodyAnimators = {animator};
        animations->BodyObj = {body};
        // Hidden on purpose: a body found active after the next frame was switched on by the
        // animation component, not left on from its creation.
        body->setActive(false);
        game.frames(1);
    }
    ~BodyAnimationsTest() override { Noct_RaycastManager::ExaminingObject = false; }
    std::vector<std::string> setBools() const {
        std::vector<std::string> set;
        for (const auto& name : kBodyBools)
            if (animator->getBool(name)) set.push_back(name);
        return set;
    }
    FirstPersonController* player = nullptr;
    platform::GameObject* body = nullptr;
    platform::Animator* animator = nullptr;
    Noct_CharacterAnimations* animations = nullptr;
};

TEST_F(BodyAnimationsTest, MovementKeysDriveTheBodyUntilThePlayerIsBusy) {
    input().setAxis("Vertical", 1);
    input().setKey("LeftShift", true);
    input().setKey("D", true);
    game.frames(2);
    EXPECT_EQ(setBools(),
              (std::vector<std::string>{"IsRunning", "IsRunningRight", "IsWalkingRight", "IsWalking"}));
    // The keys stay held, so the empty list that follows comes from the busy flag and not from
    // released input.
    Noct_RaycastManager::ExaminingObject = true;
    game.frames(1);
    EXPECT_EQ(setBools(), std::vector<std::string>{});
}

// Backing away keeps the running states as they were; walking states follow the keys.
TEST_F(BodyAnimationsTest, BackingAwayKeepsTheRunningStates) {
    input().setAxis("Vertical", 1);
    input().setKey("LeftShift", true);
    game.frames(2);
    input().setAxis("Vertical", -1);
    // With the run key up, an IsRunning still set at the end can only be left over from the frames
    // before.
    input().setKey("LeftShift", false);
    input().setKey("A", true);
    game.frames(2);
    EXPECT_EQ(setBools(), (std::vector<std::string>{"IsRunning", "IsWalkingLeft", "IsWalking"}));
}

// A jump shows for the frame it is pressed, and not again until the reset time has passed.
TEST_F(BodyAnimationsTest, AJumpWaitsForItsReset) {
    animations->jumpReset = 2;
    press("Jump");
    EXPECT_TRUE(animator->getBool("IsJumping"));
    game.frames(1);
    EXPECT_FALSE(animator->getBool("IsJumping"));
    // Waiting for the landing leaves the reset time as the reason the next press is refused,
    // rather than the player still being in the air.
    ASSERT_TRUE(framesUntil([&] { return player->m_CharacterController->isGrounded() && !player->falling; }));
    press("Jump");
    EXPECT_FALSE(animator->getBool("IsJumping")) << "too soon after the last one";
    game.frames(90);
    ASSERT_TRUE(framesUntil([&] { return player->m_CharacterController->isGrounded() && !player->falling; }));
    press("Jump");
    EXPECT_TRUE(animator->getBool("IsJumping"));
}

TEST_F(BodyAnimationsTest, TheBodyShowsAtStartAndHidesOnLadders) {
    EXPECT_TRUE(body->activeSelf());
    input().setAxis("Vertical", 1);
    ASSERT_TRUE(framesUntil([&] { return player->m_onLadder; }));
    // Gives the animations a whole frame with m_onLadder already set.
    game.frames(1);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(setBools(), std::vector<std::string>{});
    press("Jump");
    game.frames(1);
    EXPECT_TRUE(body->activeSelf());
}

// The plain mover walks where its object faces and climbs straight up inside a ladder volume.
TEST_F(PlayerRig, ThePlainMoverWalksAndClimbs) {
    floor();
    volume("Ladder", {0, 3, 6}, {2, 6, 2}, "Ladder");
    platform::GameObject& body = world().createObject("Climber");
    body.transform().setPosition({0, 1, 0});
    body.addComponent<platform::CharacterController>();
    auto& mover = body.addComponent<PlayerController>();
    game.frames(1);
    EXPECT_TRUE(input().cursorLocked());
    input().setAxis("Vertical", 1);
    ASSERT_TRUE(framesUntil([&] { return mover.climbing; }));
    const float bottom = body.transform().position().y;
    game.frames(30);
    EXPECT_GT(body.transform().position().y, bottom + 1);
    // The forward axis is still held at 1, so a mover that also walked while climbing would be
    // carried on along z.
    EXPECT_LT(body.transform().position().z, 6) << "climbing does not walk on";
}

}  // namespace
}  // namespace skraal::test
