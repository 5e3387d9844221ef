// The player's heart beats faster and louder as the monster comes near, or as health runs low.
#include <gtest/gtest.h>

#include <vector>

#include "level/CreatureSounds.h"
#include "player/HeartbeatDread.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

// Compares the heart source's pitch and volume on a spawned player with creatures placed at known
// distances. Pitch 1 is the resting beat and 2 is full panic, so the pitch reads directly as one
// plus the dread.
class HeartbeatDreadTest : public PlayerRig {
  protected:
    platform::AudioSource& heart(FirstPersonController& player) {
        return *child(player, "HeartSound").gameObject().getComponent<platform::AudioSource>();
    }
    // The frightening flag is set before any frame runs, so a harmless creature is never seen as a
    // frightening one.
    CreatureSounds& monster(platform::Vector3 at, bool frightening = true) {
        platform::GameObject& object = world().createObject("Monster");
        object.transform().setPosition(at);
        auto& c = object.addComponent<CreatureSounds>();
        c.frightening = frightening;
        return c;
    }
};

TEST_F(HeartbeatDreadTest, TheBeatQuickensAndRisesAsTheMonsterNears) {
    floor("Untagged", 200);
    FirstPersonController& player = spawnPlayer();
    game.frames(1);
    platform::AudioSource& beat = heart(player);
    EXPECT_FLOAT_EQ(beat.pitch, 1.0f) << "calm with no monster about";
    EXPECT_TRUE(beat.isPlaying());
    CreatureSounds& skraal = monster({0, 0, 60});
    std::vector<float> rates;
    std::vector<float> volumes;
    for (float distance : {60.0f, 30.0f, 20.0f, 10.0f, 4.0f, 1.0f}) {
        // The distance is taken from where the player stands now, so settling on the floor does
        // not change it.
        skraal.transform().setPosition(player.transform().position() + platform::Vector3{0, 0, distance});
        game.frames(1);
        rates.push_back(beat.pitch);
        volumes.push_back(beat.volume);
    }
    EXPECT_FLOAT_EQ(rates.front(), 1.0f) << "too far to fear";
    EXPECT_FLOAT_EQ(rates[1], 1.0f) << "the calm distance";
    // Runs for i = 2 and 3, comparing 20 with 10 units and 10 with 4. The pair of 4 and 1 units is
    // left out because both are already at the ceiling of 2.
    for (std::size_t i = 2; i + 2 < rates.size(); ++i) EXPECT_GT(rates[i + 1], rates[i]) << i;
    EXPECT_FLOAT_EQ(rates[4], 2.0f) << "full panic at the panic distance: twice the resting beat";
    EXPECT_FLOAT_EQ(rates[5], 2.0f);
    EXPECT_GT(volumes[3], volumes[2]);
    EXPECT_FLOAT_EQ(volumes[4], 1.0f);
}

TEST_F(HeartbeatDreadTest, OnlyAFrighteningCreatureCounts) {
    floor("Untagged", 200);
    FirstPersonController& player = spawnPlayer();
    // Three units is closer than the 4 at which a frightening creature brings full panic, so only
    // the flag can keep the beat calm.
    monster(player.transform().position() + platform::Vector3{0, 0, 3}, false);
    game.frames(2);
    EXPECT_FLOAT_EQ(heart(player).pitch, 1.0f);
    EXPECT_FLOAT_EQ(player.getComponent<HeartbeatDread>()->dread(), 0.0f);
}

TEST_F(HeartbeatDreadTest, WoundsQuickenTheBeatToo) {
    floor("Untagged", 200);
    FirstPersonController& player = spawnPlayer();
    // With regeneration on, the health would climb away from 25 during the frames and shift the
    // expected values.
    health(player).Regeneration = false;
    health(player).Health = 25;
    game.frames(2);
    // Health 25 of 100 leaves 0.75 missing, so the pitch is 1 + 0.75, with no monster in the
    // scene.
    EXPECT_NEAR(heart(player).pitch, 1.75f, 1e-4f);
    EXPECT_NEAR(heart(player).volume, 0.75f, 1e-4f) << "the health's own loudness stays";
}

}  // namespace
}  // namespace skraal::test
