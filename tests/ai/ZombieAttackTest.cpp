#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ai/Noct_AIDamageTrigger.h"
#include "platform/Asset.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/ai/ZombieRig.h"
#include "tests/level/LevelEventLog.h"
#include "weapons/Noct_MeleeZoneTrigger.h"

namespace skraal::test {
namespace {

using platform::Vector3;

struct BlowCase {
    const char* name;
    // The value the attack animation holds its blow parameter at.
    float blow;
    bool playerTagged;
    // The claw hangs below the zombie's machine, or on an object of its own.
    bool onTheZombie;
    bool hurts;
};
void PrintTo(const BlowCase& c, std::ostream* os) {
    *os << c.name;
}

// A zombie at the origin whose claw, a trigger of its own, overlaps the player standing at (0, 1, 1).
class ClawTest : public ZombieRig, public ::testing::WithParamInterface<BlowCase> {
  protected:
    void SetUp() override {
        blood = &world().createObject("Blood").addComponent<platform::ParticleSystem>();
        world().find("Scene Manager")->getComponent<GameSceneManager>()->_bloodParticles = blood;
    }
    platform::ParticleSystem* blood = nullptr;
};

TEST_P(ClawTest, TheClawHurtsThePlayerItTouchesOnlyWhileTheBlowParameterIsUp) {
    const BlowCase& c = GetParam();
    addZombie();
    auto& animator = root->addComponent<platform::Animator>();
    animator.controller = world().assets().get<platform::AnimatorController>("animations/Blows");
    wake();
    auto& claw = world().createObject("Claw", c.onTheZombie ? &root->transform() : nullptr);
    claw.transform().setPosition({0, 1, 0.6f});
    claw.addComponent<platform::Rigidbody>().setIsKinematic(true);
    auto& volume = claw.addComponent<platform::SphereCollider>();
    volume.setIsTrigger(true);
    volume.setRadius(0.3f);
    auto& trigger = claw.addComponent<Noct_AIDamageTrigger>();
    trigger._parameter = "Blow";
    trigger._damageAmount = 10;

    platform::GameObject& player = addPlayer({0, 1, 1});
    if (!c.playerTagged) player.setTag("Untagged");
    auto& health = player.addComponent<Noct_PlayerHealth>();
    step();
    animator.setFloat("Blow", c.blow);
    const float before = health.Health;
    step(10);
    // Ten physics steps at 10 health a second.
    EXPECT_NEAR(before - health.Health, c.hurts ? 10 * 10 * platform::Time::kFixedStep : 0.0f, 1e-3f);
    EXPECT_EQ(blood->particleCount() > 0, c.hurts);
}

INSTANTIATE_TEST_SUITE_P(Zombie, ClawTest,
                         ::testing::Values(BlowCase{"BlowUp", 0.95f, true, true, true},
                                           BlowCase{"BlowAtTheThreshold", 0.9f, true, true, false},
                                           BlowCase{"BlowDown", 0.0f, true, true, false},
                                           BlowCase{"NotThePlayer", 0.95f, false, true, false},
                                           BlowCase{"NoZombieAbove", 0.95f, true, false, false}),
                         [](const auto& each) { return std::string(each.param.name); });

// The player's melee zone, a sphere of radius 1.3 on a body of its own, carried by a player far away.
class MeleeZoneTest : public ZombieRig {
  protected:
    platform::GameObject& addMeleeZone(Vector3 position) {
        platform::GameObject& player = addPlayer(position);
        auto& zone = world().createObject("Melee Zone", &player.transform());
        zone.addComponent<platform::Rigidbody>().setIsKinematic(true);
        auto& sphere = zone.addComponent<platform::SphereCollider>();
        sphere.setIsTrigger(true);
        sphere.setRadius(1.3f);
        zone.addComponent<Noct_MeleeZoneTrigger>();
        return player;
    }
};

TEST_F(MeleeZoneTest, AZombiesBodyInTheZoneIsInReachButItsSensorIsNot) {
    addZombie();
    wake();
    // Inside the zombie's sensor sphere, out of reach of its body.
    platform::GameObject& player = addMeleeZone({0, 1, 5});
    step(2);
    EXPECT_FALSE(zombie->inMeleeRange());
    player.transform().setPosition({0, 1, 1.2f});
    step(2);
    EXPECT_TRUE(zombie->inMeleeRange());
    player.transform().setPosition({0, 1, 5});
    step(2);
    EXPECT_FALSE(zombie->inMeleeRange());
}

// The shipped arena as it is: the zombies patrol, and the player waits on the first zombie's route.
class ArenaFightTest : public ::testing::Test {
  protected:
    TestContext game;
};

TEST_F(ArenaFightTest, APatrollingZombieNoticesThePlayerRunsAtThemAndStrikesThemDown) {
    game.context().scenes().loadNow("ZombieArena");
    platform::World& world = game.world();
    world.destroy(*world.find("Zombie B"));
    auto& events = world.createObject("Events").addComponent<LevelEventLog>();
    auto* zombie = world.find("Zombie A")->getComponent<Noct_AIZombieStateMachine>();
    auto* health = world.find("Player")->getComponent<Noct_PlayerHealth>();
    std::vector<std::string> entered;
    const auto* pursuit = world.find("Zombie A")->getComponent<Noct_AIZombieState_Pursuit>();
    float lookedAtMost = 0;
    float blowBefore = 0;
    int frames = 0;
    for (; frames < 60 * 60 && health->Health > 0; ++frames) {
        const float healthBefore = health->Health;
        game.frames(1);
        // Blows land in the physics step, gated by the parameter the last animation left.
        if (health->Health < healthBefore) {
            EXPECT_GT(blowBefore, 0.9f) << "frame " << frames;
            EXPECT_EQ(zombie->_currentStateType, AIStateType::Attack) << "frame " << frames;
        }
        blowBefore = zombie->animator()->getFloat("Blow");
        lookedAtMost = std::max(lookedAtMost, pursuit->_currentLookAtWeight);
    }
    // Running straight at the player, the zombie's head turned towards them.
    EXPECT_GT(lookedAtMost, 0.3f);
    EXPECT_LT(lookedAtMost, pursuit->_lookAtWeight);
    game.frames(2);
    EXPECT_EQ(health->Health, 0.0f);
    for (const platform::LogRecord& r : game.log().records())
        if (r.text.starts_with("Entering ")) entered.push_back(r.text);
    // Both zombies start patrolling before the second one leaves the scene at the end of the first frame.
    EXPECT_EQ(entered, (std::vector<std::string>{"Entering Patrol State", "Entering Patrol State",
                                                 "Entering Alerted State", "Entering Patrol State",
                                                 "Entering Pursuit State", "Entering Attack State"}));
    ASSERT_FALSE(events.heard.empty());
    EXPECT_EQ(events.heard.front(), "LeveFailed Player");
}

}  // namespace
}  // namespace skraal::test
