/*
 * Checks what a hazard volume does to the player's health on entering, staying and leaving. The
 * fixture makes the trigger volume and places the player outside it; each case adds a damage
 * component of one type, walks the player through in single physics steps and reads health, hurt
 * sound and level failures. Health and events are shared by the cases, so the loop resets them
 * first.
 */
#include "platform/physics/BoxCollider.h"
#include "player/Noct_DamageTrigger.h"
#include "tests/player/HealthRig.h"

namespace skraal::test {
namespace {

// A hazard volume two units wide at x = 0; the player's mover walks into it and out again.
class DamageTriggerTest : public HealthRig {
  protected:
    DamageTriggerTest() : hazard(game.world().createObject("Hazard")) {
        hazard.addComponent<platform::BoxCollider>().setSize({2, 2, 2});
        hazard.getComponent<platform::Collider>()->setIsTrigger(true);
        player.transform().setPosition({-4, 0, 0});
    }
    Noct_DamageTrigger& addTrigger(DamageType type) {
        auto& trigger = hazard.addComponent<Noct_DamageTrigger>();
        trigger.TypeOfDamage = type;
        trigger.DamageOnEnterValue = 15;
        trigger.ConstantDamageMultiplier = 10;
        return trigger;
    }
    // The mover takes a displacement, not a target, hence the subtraction. Walking to the same x
    // again moves nothing but still runs a step, which is how a test stays inside.
    void walkTo(float x) {
        mover.move(platform::Vector3{x, 0, 0} - player.transform().position());
        steps(1);
    }

    platform::GameObject& hazard;
};

TEST_F(DamageTriggerTest, EachKindHurtsTheWayItSays) {
    const struct {
        DamageType type;
        float healthInside;  // after the frame of entry and one more inside
        bool hurtSound;
        long failures;  // a dead player fails the level every frame
    } cases[] = {
        {DamageType::DamageOnEnter, 85, true, 0},
        {DamageType::ConstantDamage, 100 - 2 * 10 * platform::Time::kFixedStep, false, 0},
        {DamageType::InstaKill, 0, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::EnumNames<DamageType>::names[static_cast<int>(c.type)]);
        auto& trigger = addTrigger(c.type);
        health.Health = 100;
        events.heard.clear();
        hurt.stop();
        walkTo(-4);
        walkTo(0);
        walkTo(0);
        EXPECT_NEAR(health.Health, c.healthInside, 1e-4f);
        EXPECT_EQ(hurt.isPlaying(), c.hurtSound);
        EXPECT_EQ(events.failures(), c.failures);
        EXPECT_EQ(trigger.decreaseOverTime, c.type == DamageType::ConstantDamage);
        walkTo(4);
        EXPECT_FALSE(trigger.decreaseOverTime) << "leaving ends the drain";
        const float outside = health.Health;
        walkTo(4);
        EXPECT_EQ(health.Health, outside);
        // Removes the component but keeps the volume, so the next type acts alone.
        game.world().destroy(trigger);
    }
}

TEST_F(DamageTriggerTest, OnlyThePlayerSetsItOff) {
    auto& trigger = addTrigger(DamageType::InstaKill);
    player.setTag("Untagged");
    walkTo(0);
    // The second step covers staying inside as well as entering.
    walkTo(0);
    EXPECT_EQ(health.Health, 100);
    EXPECT_EQ(trigger.PlayerHealth.get(), &health) << "found on the object named Player";
}

}  // namespace
}  // namespace skraal::test
