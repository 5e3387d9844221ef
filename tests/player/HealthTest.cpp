/*
 * Runs the player's health frame by frame and checks the clamp, the death event, contact damage
 * and the falling wind. Each test writes settings straight into public fields, runs frames or
 * fixed steps of known length, then reads back the health, the audio sources and the recorded
 * level events. Two small behaviours declared between the tests feed a steady input on each
 * physics step, one dealing damage and the other moving the character controller down.
 */
#include "player/FirstPersonController.h"
#include "tests/player/HealthRig.h"

namespace skraal::test {
namespace {

using GameState = EventRelay::GameState;
using HealthTest = HealthRig;

TEST_F(HealthTest, TheClampKeepsHealthInRangeAndTheHeartFollowsTheMissingHealth) {
    const struct {
        const char* what;
        float health, maxHealth;
        bool regeneration;
        float after, heartVolume;
    } cases[] = {
        {"regenerating", 50, 100, true, 51, 0.49f},
        {"regeneration stops at the maximum", 99.5f, 100, true, 100, 0},
        {"a medikit above the maximum is cut", 150, 100, false, 100, 0},
        // Missing health is counted in hundredths, whatever the maximum.
        {"lower maximum", 30, 50, false, 30, 0.2f},
        {"badly hurt", 10, 100, false, 10, 0.9f},
    };
    game.frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        health.Health = c.health;
        health.maxHealth = c.maxHealth;
        health.Regeneration = c.regeneration;
        // At 10 per second a 0.1 s frame adds 1: 50 becomes 51, and 99.5 would become 100.5 but is
        // cut to 100.
        health.RegenerationSpeed = 10;
        game.frames(1, 0.1f);
        EXPECT_NEAR(health.Health, c.after, 1e-4f);
        // The volume is the maximum minus the health, over 100: (100 - 51) / 100 = 0.49, and (50 -
        // 30) / 100 = 0.2.
        EXPECT_NEAR(heart.volume, c.heartVolume, 1e-4f);
    }
    EXPECT_EQ(events.failures(), 0);
    EXPECT_EQ(heart.clip, &heartClip);
    EXPECT_TRUE(heart.loop && heart.isPlaying()) << "the heart beats from the start";
}

TEST_F(HealthTest, ADeadPlayerFailsTheLevelEveryFrameUntilRevived) {
    auto& movement = player.addComponent<FirstPersonController>();
    movement.setEnabled(false);
    // The recorder subscribes in its start(), so a frame has to pass before events are counted.
    game.frames(1);
    movement.safeArea = true;
    health.Health = 5;
    health.FallingDamage(10);
    EXPECT_FLOAT_EQ(health.Health, -5) << "one-off damage is not floored at once";
    game.frames(1);
    EXPECT_EQ(health.Health, 0);
    EXPECT_EQ(events.failures(), 1);
    EXPECT_FALSE(movement.safeArea);
    game.frames(3);
    // One event per dead frame: the first one above plus these three make 4.
    EXPECT_EQ(events.failures(), 4);

    health.maxHealth = 80;
    EventRelay::eventRelay(GameState::SavePlayer, events);
    EXPECT_EQ(health.Health, 100) << "revived to 100 whatever the maximum";
    game.frames(1);
    EXPECT_EQ(health.Health, 80);
    game.frames(2);
    // The count still stands at 4 after three living frames, so the revival ended the repeated
    // failures.
    EXPECT_EQ(events.failures(), 4);
}

// A zombie's damage volume hurting the player every physics step while it touches.
class ContactDamage : public platform::Behaviour {
  public:
    Noct_PlayerHealth* target = nullptr;
    float perSecond = 20;
    void fixedUpdate() override { target->TakeDamage(perSecond); }
};

TEST_F(HealthTest, ContactDamageDrainsPerStepRestartsTheHurtSoundAndKillsAtZero) {
    auto& zombie = player.addComponent<ContactDamage>();
    zombie.target = &health;
    steps(10);
    // Ten steps of 20 * 0.02 = 0.4 take 4 from the initial 100.
    EXPECT_NEAR(health.Health, 96, 1e-3f) << "0.4 per step of 0.02 s";
    EXPECT_NEAR(health.fillValue, 0.96f, 1e-5f);
    EXPECT_EQ(hurt.clip, &hurtClip);
    EXPECT_FLOAT_EQ(hurt.volume, 0.7f);
    EXPECT_LE(hurt.time(), platform::Time::kFixedStep * 1.01f) << "restarted every step";

    health.Health = 0.5f;
    zombie.perSecond = 100;  // 2 per step
    // A step of 2 against 0.5 would leave -1.5, so this step has to be floored.
    steps(1);
    EXPECT_EQ(health.Health, 0) << "contact damage stops at 0";
    // Once from the step itself, once from the frame's check.
    EXPECT_EQ(events.failures(), 2);
}

// Moves the mover down every physics step, or not at all.
class Faller : public platform::Behaviour {
  public:
    float speed = 0;
    void fixedUpdate() override {
        getComponent<platform::CharacterController>()->move({0, -speed * platform::Time::kFixedStep, 0});
    }
};

TEST_F(HealthTest, TheWindRisesSlowlyInAFastFallAndFadesQuickly) {
    auto& faller = player.addComponent<Faller>();
    // Twice the wind's threshold of 5, so the volume rises.
    faller.speed = 10;
    game.frames(1, 0.1f);
    EXPECT_NEAR(health.vol, 0.05f, 1e-4f) << "rises at 0.5 per second";
    EXPECT_NEAR(wind.volume, 0.05f, 1e-4f);
    EXPECT_NEAR(wind.pitch, 1.05f, 1e-4f);
    game.frames(1, 0.1f);
    // The rise covers a share of the way left to 1, here 0.5 * 0.1 = 0.05: 0.05 + 0.95 * 0.05 =
    // 0.0975.
    EXPECT_NEAR(health.vol, 0.0975f, 1e-4f);

    faller.speed = 4;  // slower than the wind's threshold of 5
    game.frames(1, 0.1f);
    // The fade takes 3 * 0.1 = 0.3 of what is left, hence the factor 0.7.
    EXPECT_NEAR(health.vol, 0.0975f * 0.7f, 1e-4f) << "fades at 3 per second";
}

}  // namespace
}  // namespace skraal::test
