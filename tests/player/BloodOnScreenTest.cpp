#include "player/Noct_CameraBloodEffect.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

using BloodOnScreenTest = PlayerRig;

// The blood over the rig's camera is the missing health in hundreds, whatever the upper bound.
TEST_F(BloodOnScreenTest, TheCameraShowsAsMuchBloodAsHealthIsMissing) {
    const struct {
        float maxHealth, health, blood;
    } cases[] = {
        {100, 100, 0}, {100, 40, 0.6f}, {150, 75, 0.75f}, {80, 60, 0.2f}, {100, 99.5f, 0.005f}, {100, 0, 1},
    };
    floor();
    FirstPersonController& player = spawnPlayer();
    Noct_PlayerHealth& life = health(player);
    auto* blood = player.m_Camera->getComponent<Noct_CameraBloodEffect>();
    ASSERT_NE(blood, nullptr) << "the blood effect sits on the player's camera";
    EXPECT_EQ(blood->healthScript.get(), &life);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        life.maxHealth = c.maxHealth;
        life.Health = c.health;
        game.frames(1);
        EXPECT_NEAR(blood->bloodAmount(), c.blood, 1e-5f);
    }
}

// A camera under some other health follows the one the level names.
TEST_F(BloodOnScreenTest, ALevelNamedHealthIsFollowed) {
    auto& named = world().createObject("Survivor").addComponent<Noct_PlayerHealth>();
    auto& above = world().createObject("Other");
    above.addComponent<Noct_PlayerHealth>();
    auto& camera = world().createObject("Camera", &above.transform());
    auto& blood = camera.addComponent<Noct_CameraBloodEffect>();
    blood.healthScript = &named;
    named.Health = 70;
    game.frames(1);
    EXPECT_EQ(blood.healthScript.get(), &named);
    EXPECT_NEAR(blood.bloodAmount(), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace skraal::test
